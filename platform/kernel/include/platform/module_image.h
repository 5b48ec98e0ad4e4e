// What the loader knows of a program module: its identity and its resources. The
// start-up code hands a module's image to the kernel, which gives it an instance handle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "win16/types.h"

namespace platform {

struct ResourceEntry {
  LPCSTR type;  // a name, or a number made with MAKEINTRESOURCE
  LPCSTR name;
  const void* data;
  DWORD size;
};

struct StringEntry {
  UINT id;
  std::string_view text;  // Windows-1252
};

// An entry point that the module exports; `name` is empty for one exported by ordinal only.
struct ExportEntry {
  std::string_view name;
  WORD ordinal;
  void (*procedure)();
};

struct ModuleImage {
  std::string_view module_name;
  std::string_view description;
  std::span<const ResourceEntry> resources;
  std::span<const StringEntry> strings;
  std::span<const ExportEntry> exports;
  WORD heap_size = 0;
  WORD stack_size = 0;
  WORD expected_version = 0;  // the oldest platform version it runs on: 0x0300 is 3.0
};

// The module's instance handle; loading the same image again gives the same handle.
HINSTANCE LoadModuleImage(const ModuleImage& image);
const ModuleImage* FindModuleImage(HINSTANCE instance);
// Number of resources loaded with LoadResource and not yet freed.
std::size_t LoadedResourceCount();

}  // namespace platform
