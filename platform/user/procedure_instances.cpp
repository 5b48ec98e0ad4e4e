// MakeProcInstance, FreeProcInstance, GetProcAddress. A procedure instance is the procedure
// itself (every module shares the one data segment); the platform still counts the instances
// made and not freed, so that a leak shows.
#include <algorithm>
#include <vector>

#include "platform/module_image.h"
#include "platform/text_encoding.h"
#include "platform/user_diagnostics.h"
#include "user/procedure_tables.h"
#include "win16/user.h"

namespace {

std::vector<FARPROC>& Instances() {
  static std::vector<FARPROC> instances;
  return instances;
}

}  // namespace

namespace platform {

std::size_t LiveProcInstanceCount() { return Instances().size(); }

}  // namespace platform

namespace platform::user {

void ResetProcInstances() { Instances().clear(); }

}  // namespace platform::user

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE /*instance*/) {
  if (proc == nullptr) return nullptr;
  Instances().push_back(proc);
  return proc;
}

void FreeProcInstance(FARPROC proc) {
  auto& instances = Instances();
  if (const auto it = std::find(instances.begin(), instances.end(), proc); it != instances.end()) instances.erase(it);
}

// By name without regard to case, or by ordinal (MAKEINTRESOURCE).
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  const platform::ModuleImage* image = platform::FindModuleImage(module);
  if (image == nullptr || name == nullptr) return nullptr;
  for (const platform::ExportEntry& entry : image->exports) {
    const bool matches = IS_INTRESOURCE(name) ? entry.ordinal == reinterpret_cast<uintptr_t>(name)
                                              : !entry.name.empty() && platform::EqualIgnoringCase(entry.name, name);
    if (matches) return entry.procedure;
  }
  return nullptr;
}
