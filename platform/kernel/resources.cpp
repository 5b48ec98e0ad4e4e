// Module resources: FindResource / LoadResource / LockResource / FreeResource, with names
// and types matched without regard to case.
#include <cstring>
#include <map>
#include <vector>

#include "kernel/handle_table.h"
#include "platform/module_image.h"
#include "platform/text_encoding.h"
#include "win16/kernel.h"

namespace platform {
namespace {

struct LoadedResource {
  const ResourceEntry* entry;
  int load_count;
};

struct ModuleTable {
  std::vector<const ModuleImage*> modules;   // instance handle = index + 1
  HandleTable<const ResourceEntry*> found;   // HRSRC
  std::map<HGLOBAL, LoadedResource> loaded;  // by the block that holds its copy
};

ModuleTable& Modules() {
  static ModuleTable table;
  return table;
}

// Resource ids are numbers or names; a name "#123" stands for the number 123.
bool SameResourceName(LPCSTR wanted, LPCSTR have) {
  if (IS_INTRESOURCE(wanted) || IS_INTRESOURCE(have)) {
    auto number = [](LPCSTR name) -> long {
      if (IS_INTRESOURCE(name)) return static_cast<long>(reinterpret_cast<uintptr_t>(name));
      if (name[0] != '#') return -1;
      long value = 0;
      for (const char* digit = name + 1; *digit; ++digit) {
        if (*digit < '0' || *digit > '9' || value > 0xFFFF) return -1;
        value = value * 10 + (*digit - '0');
      }
      return value;
    };
    return number(wanted) >= 0 && number(wanted) == number(have);
  }
  return EqualIgnoringCase(wanted, have);
}

}  // namespace

HINSTANCE LoadModuleImage(const ModuleImage& image) {
  auto& modules = Modules().modules;
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == &image) return static_cast<HINSTANCE>(i + 1);
  modules.push_back(&image);
  return static_cast<HINSTANCE>(modules.size());
}

const ModuleImage* FindModuleImage(HINSTANCE instance) {
  const auto& modules = Modules().modules;
  if (instance == 0 || instance > modules.size()) return nullptr;
  return modules[instance - 1u];
}

std::size_t LoadedResourceCount() { return Modules().loaded.size(); }

}  // namespace platform

using platform::Modules;

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const platform::ModuleImage* image = platform::FindModuleImage(instance);
  if (image == nullptr || name == nullptr || type == nullptr) return 0;
  for (const platform::ResourceEntry& entry : image->resources) {
    if (!platform::SameResourceName(type, entry.type) || !platform::SameResourceName(name, entry.name)) continue;
    // One handle per resource: finding it again gives the same one.
    HRSRC existing = 0;
    Modules().found.for_each([&](uint16_t handle, const platform::ResourceEntry* found) {
      if (found == &entry) existing = handle;
    });
    return existing != 0 ? existing : Modules().found.add(&entry);
  }
  return 0;
}

// A loaded resource is a copy of its data in a global block, so that LockResource and
// GlobalUnlock work on it as on any other block, and readers are bounded by it.
HGLOBAL LoadResource(HINSTANCE /*instance*/, HRSRC resource) {
  const platform::ResourceEntry* const* entry = Modules().found.find(resource);
  if (entry == nullptr) return 0;
  auto& loaded = Modules().loaded;
  for (auto& [block, record] : loaded) {
    if (record.entry != *entry) continue;
    ++record.load_count;
    return block;
  }
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (*entry)->size);
  if (block == 0) return 0;
  if ((*entry)->size != 0) std::memcpy(GlobalLock(block), (*entry)->data, (*entry)->size);
  GlobalUnlock(block);
  loaded[block] = {*entry, 1};
  return block;
}

void* LockResource(HGLOBAL resource) { return GlobalLock(resource); }

BOOL FreeResource(HGLOBAL resource) {
  auto& loaded = Modules().loaded;
  const auto record = loaded.find(resource);
  if (record == loaded.end()) return TRUE;  // TRUE reports a failure here, as in Windows
  if (--record->second.load_count == 0) {
    GlobalFree(resource);
    loaded.erase(record);
  }
  return FALSE;
}

DWORD SizeofResource(HINSTANCE /*instance*/, HRSRC resource) {
  const platform::ResourceEntry* const* entry = Modules().found.find(resource);
  return entry ? (*entry)->size : 0;
}
