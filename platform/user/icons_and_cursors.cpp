// LoadIcon and LoadCursor: handles for the system's stock shapes and for the icon and
// cursor resources of a module. Loading the same one again gives the same handle; like
// resources, they live as long as the program.
#include <string>
#include <vector>

#include "user/loaded_icons.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace {

// Keeps icons and cursors in one list, where a handle is an entry's position plus one. Load checks
// that the shape exists, then finds its entry or appends one; SourceOfIcon and ShapeOfCursor turn
// a handle back into its entry. Entries are never removed or reordered, since handles already
// given out would then mean other shapes.
struct LoadedShape {
  HINSTANCE instance;
  std::string name;  // "#id" for a number
  bool cursor;
};

constexpr WORD kFirstStockShape = 32512;
constexpr WORD kLastStockShape = 32516;
inline LPCSTR const kGroupCursor = MAKEINTRESOURCE(12);

// A number is not a readable pointer, so it must be told apart before the name is read as a
// string: 32513 becomes "#32513".
std::string NameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  return name;
}

std::vector<LoadedShape>& Loaded() {
  static std::vector<LoadedShape> loaded;  // handle = index + 1
  return loaded;
}

HANDLE Load(HINSTANCE instance, LPCSTR name, bool cursor) {
  std::vector<LoadedShape>& loaded = Loaded();
  if (name == nullptr) return 0;
  if (instance == 0) {
    const auto id = reinterpret_cast<uintptr_t>(name);
    // With no module to search, just the numbers 32512 to 32516 pass; a string name fails.
    if (!IS_INTRESOURCE(name) || id < kFirstStockShape || id > kLastStockShape) return 0;
  } else if (FindResource(instance, name, cursor ? kGroupCursor : RT_GROUP_ICON) == 0) {
    return 0;
  }
  const std::string key = NameKey(name);
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].instance == instance && loaded[i].name == key && loaded[i].cursor == cursor)
      return static_cast<HANDLE>(i + 1);
  // The 65535th entry gets handle 0xFFFF; one more would not fit 16 bits and would wrap to 0, the
  // failure value.
  if (loaded.size() >= 0xFFFF) return 0;
  loaded.push_back({instance, key, cursor});
  return static_cast<HANDLE>(loaded.size());
}

}  // namespace

namespace platform::user {

std::optional<IconSource> SourceOfIcon(HICON icon) {
  const std::vector<LoadedShape>& loaded = Loaded();
  // The range tests must come before the indexing. A cursor's handle gives nothing, as both kinds
  // share one numbering.
  if (icon == 0 || icon > loaded.size() || loaded[icon - 1u].cursor) return std::nullopt;
  const LoadedShape& shape = loaded[icon - 1u];
  return IconSource{shape.instance, shape.name};
}

host::StockCursor ShapeOfCursor(HCURSOR cursor) {
  const std::vector<LoadedShape>& loaded = Loaded();
  if (cursor == 0 || cursor > loaded.size() || !loaded[cursor - 1u].cursor || loaded[cursor - 1u].instance != 0)
    return host::StockCursor::arrow;
  const std::string& name = loaded[cursor - 1u].name;
  if (name == NameKey(IDC_IBEAM)) return host::StockCursor::ibeam;
  if (name == NameKey(IDC_WAIT)) return host::StockCursor::wait;
  if (name == NameKey(IDC_CROSS)) return host::StockCursor::cross;
  if (name == NameKey(IDC_UPARROW)) return host::StockCursor::up_arrow;
  // IDC_ARROW has no test of its own and ends here.
  return host::StockCursor::arrow;
}

}  // namespace platform::user

HICON LoadIcon(HINSTANCE instance, LPCSTR name) { return Load(instance, name, false); }
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) { return Load(instance, name, true); }
