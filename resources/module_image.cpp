/*
 * Describes the module to the platform in one constant record, built on the first call and
 * returned by reference on every call.
 */
#include "resources/module_image.h"

#include "resources/module_exports.h"
#include "resources/string_table.h"

const platform::ModuleImage& QuarleModuleImage() {
  static const platform::ModuleImage image{
      .module_name = "QUARLE",
      .description = "SCRNSAVE :Lumidor Quarle",
      .resources = {},
      .strings = QuarleStringTable(),
      .exports = QuarleExports(),
      .heap_size = 4000,
      .stack_size = 5120,
  };
  return image;
}
