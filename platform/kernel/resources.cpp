// Module resources: FindResource / LoadResource / LockResource / FreeResource, with names
// and types matched without regard to case.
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
  std::vector<const ModuleImage*> modules;  // instance handle = index + 1
  HandleTable<const ResourceEntry*> found;  // HRSRC
  HandleTable<LoadedResource> loaded;       // HGLOBAL of a loaded resource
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

std::size_t LoadedResourceCount() { return Modules().loaded.live_count(); }

std::optional<std::span<const uint8_t>> FindResourceData(const void* address) {
  const auto* byte = static_cast<const uint8_t*>(address);
  std::optional<std::span<const uint8_t>> found;
  Modules().loaded.for_each([&](uint16_t, const LoadedResource& loaded) {
    const auto* begin = static_cast<const uint8_t*>(loaded.entry->data);
    if (byte >= begin && byte < begin + loaded.entry->size)
      found = std::span<const uint8_t>(byte, static_cast<std::size_t>(begin + loaded.entry->size - byte));
  });
  return found;
}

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

HGLOBAL LoadResource(HINSTANCE /*instance*/, HRSRC resource) {
  const platform::ResourceEntry* const* entry = Modules().found.find(resource);
  if (entry == nullptr) return 0;
  HGLOBAL existing = 0;
  Modules().loaded.for_each([&](uint16_t handle, platform::LoadedResource& loaded) {
    if (loaded.entry == *entry) {
      ++loaded.load_count;
      existing = handle;
    }
  });
  return existing != 0 ? existing : Modules().loaded.add({*entry, 1});
}

void* LockResource(HGLOBAL resource) {
  const platform::LoadedResource* loaded = Modules().loaded.find(resource);
  // Resources are read-only; callers of this interface take a non-const pointer.
  return loaded ? const_cast<void*>(loaded->entry->data) : nullptr;
}

BOOL FreeResource(HGLOBAL resource) {
  platform::LoadedResource* loaded = Modules().loaded.find(resource);
  if (loaded == nullptr) return TRUE;  // TRUE reports a failure here, as in Windows
  if (--loaded->load_count == 0) Modules().loaded.remove(resource);
  return FALSE;
}

DWORD SizeofResource(HINSTANCE /*instance*/, HRSRC resource) {
  const platform::ResourceEntry* const* entry = Modules().found.find(resource);
  return entry ? (*entry)->size : 0;
}
