// The operations that draw through the DIB driver, when its DC cannot be had because every
// GDI handle is taken.
#include <vector>

#include "dib/dib.h"
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::CountingColors;
using testing_support::HexBytes;
using testing_support::MakePackedDIB;

class DibDriverFailureTest : public testing_support::PlatformTest {
 protected:
  // Creates memory DCs until the call returns 0. The handles are kept so that TearDown can give
  // them back before the base class cleans up.
  void TakeEveryGdiHandle() {
    while (const HDC hDC = CreateCompatibleDC(0)) taken_.push_back(hDC);
  }
  void TearDown() override {
    for (const HDC hDC : taken_) DeleteDC(hDC);
    PlatformTest::TearDown();
  }

 private:
  std::vector<HDC> taken_;
};

TEST_F(DibDriverFailureTest, CropAndExpansionReportItAndLeaveNothingBehind) {
  const HGLOBAL hDIB =
      MakePackedDIB({40, 2, 1, 1, 8, BI_RGB, 4, 0, 0, 0, 0}, CountingColors(256), HexBytes("01 02 00 00"));
  // The RLE8 data is a run of two pixels of index 7, then the end-of-bitmap code, so expansion
  // cannot fail because of its input.
  const HGLOBAL hRLE =
      MakePackedDIB({40, 2, 1, 1, 8, BI_RLE8, 4, 0, 0, 0, 0}, CountingColors(256), HexBytes("02 07 00 01"));
  // Counted with both sources allocated and before any operation runs. An equal count afterwards
  // shows that neither operation kept a destination block when the driver failed.
  const std::size_t blocks = platform::LiveGlobalBlocks();
  TakeEveryGdiHandle();
  EXPECT_EQ(CropDIB(hDIB, 0, 0, 2, 1), 0);
  EXPECT_EQ(RLEtoDIB(hRLE), 0);
  EXPECT_EQ(platform::LiveGlobalBlocks(), blocks);
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::palette), 0u) << "no palette for a driver that failed";
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(platform::GlobalLockCount(hRLE), 0);
  // One message from each operation, the same for both. CropDIB gets here because its source has 8
  // bits; 24-bit crops are copied without the driver.
  EXPECT_EQ(box_texts(), (std::vector<std::string>(2, dib_text::kNoDriver)));
  GlobalFree(hDIB);
  GlobalFree(hRLE);
}

}  // namespace
