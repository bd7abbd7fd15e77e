/*
 * Checks the icon built into the test program at two levels. The first test reads the raw resource
 * bytes: it takes the group directory apart and follows the id in each entry to the image it
 * describes. The second loads the icon through Windows once for each size, splits it into colour
 * and mask bitmaps and judges it pixel by pixel.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/top_down_dib.h"
#include "tests/win/res/resource_reading.h"
#include "ui/kit/gdi.h"

namespace {

constexpr char kIconGroup[] = "ZFORM1_TI1";
constexpr WORD kRussian = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
// An entry here is 2 bytes shorter than in an .ico file, as it ends in a 16-bit resource id where
// the file has a 32-bit offset.
constexpr std::size_t kGroupHeaderBytes = 6, kGroupEntryBytes = 14;

struct IconEntry {
  int width, height, colours, planes, bitsPerPixel;
  std::uint32_t bytes;
  WORD id;
};

// The group directory as the resource compiler stores it: a header, then 14-byte entries.
std::vector<IconEntry> GroupEntries(const ResourceBytes& group) {
  std::vector<IconEntry> entries;
  // The word at offset 2 is the type, which is 1 for icons. Data that is too short or of another
  // type gives an empty list.
  if (group.size < kGroupHeaderBytes || ReadU16(group.data + 2) != 1) return entries;
  const std::size_t count = ReadU16(group.data + 4);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = kGroupHeaderBytes + k * kGroupEntryBytes;
    // The count comes from the data itself, so each entry is checked against the real size; two
    // entries need 6 + 2 * 14 = 34 bytes. Truncated data gives fewer entries, which the caller
    // notices by their number.
    if (at + kGroupEntryBytes > group.size) break;
    const std::uint8_t* e = group.data + at;
    entries.push_back(
        {e[0], e[1], e[2], ReadU16(e + 4), ReadU16(e + 6), ReadU32(e + 8), ReadU16(e + 12)});
  }
  return entries;
}

TEST(IconGroup, IsRussianWithA32AndA16PixelImageOf16Colours) {
  // Comparing the whole list also rules out a second copy in another language.
  EXPECT_EQ(ResourceLanguages(RT_GROUP_ICON, kIconGroup), std::vector<WORD>{kRussian});
  ResourceBytes group = LoadOwnResource(RT_GROUP_ICON, kIconGroup, kRussian);
  ASSERT_NE(group.data, nullptr);
  std::vector<IconEntry> entries = GroupEntries(group);
  // Has to stop the test on failure, because the loop uses the same index for `sizes`.
  ASSERT_EQ(entries.size(), 2u);
  const int sizes[] = {32, 16};
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const IconEntry& entry = entries[k];
    SCOPED_TRACE("image " + std::to_string(k + 1));
    EXPECT_EQ(entry.width, sizes[k]);
    EXPECT_EQ(entry.height, sizes[k]);
    EXPECT_EQ(entry.colours, 16);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitsPerPixel, 4);
    // The image itself: a 4-bit DIB of double height, the lower half being the AND mask.
    ResourceBytes image = LoadOwnResource(RT_ICON, MAKEINTRESOURCEA(entry.id), kRussian);
    ASSERT_EQ(image.size, entry.bytes);
    ASSERT_GE(image.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    // Copied because resource bytes come without a promise of alignment for the structure.
    std::memcpy(&header, image.data, sizeof header);
    EXPECT_EQ(header.biWidth, sizes[k]);
    EXPECT_EQ(header.biHeight, 2 * sizes[k]);
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
  }
}

// LoadImageA without LR_SHARED creates an icon that the caller has to destroy.
struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The pixels of a bitmap as 0x00RRGGBB, top row first.
std::vector<COLORREF> Pixels(HBITMAP bitmap, int size) {
  BITMAPINFO info = TopDownDibInfo(size, size);
  std::vector<COLORREF> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  HDC screen = GetDC(nullptr);
  // Windows converts any bitmap to the requested format, so the mask arrives as full pixels too,
  // with 0xFFFFFF for a set bit.
  int rows = GetDIBits(screen, bitmap, 0, size, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // After an incomplete read the result is empty, which the callers' size checks catch.
  if (rows != size) pixels.clear();
  // The top byte is no part of the colour and would spoil the comparisons.
  for (COLORREF& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

class LoadedIcon : public testing::TestWithParam<int> {};

TEST_P(LoadedIcon, IsAGreyCloudWithABlackOutlineOnATransparentGround) {
  const int size = GetParam();
  OwnedIcon icon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), kIconGroup, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  ASSERT_TRUE(icon);
  ICONINFO parts{};
  // GetIconInfo makes two new bitmaps that the caller has to delete, so they go straight into
  // kit::Bitmap.
  ASSERT_TRUE(GetIconInfo(icon.get(), &parts));
  kit::Bitmap colour(parts.hbmColor), mask(parts.hbmMask);
  ASSERT_TRUE(colour);
  std::vector<COLORREF> colours = Pixels(colour.Get(), size), masks = Pixels(mask.Get(), size);
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  ASSERT_EQ(masks.size(), colours.size());

  constexpr COLORREF kBlack = 0x000000, kDarkGrey = 0x808080, kLightGrey = 0xC0C0C0,
                     kWhite = 0xFFFFFF, kTransparent = 0xFFFFFF;
  const std::size_t side = static_cast<std::size_t>(size);
  // Pixels are stored row by row: for size 16 the corners are 0, 15, 240 and 255, and the middle
  // is 136, which is row 8, column 8.
  const std::size_t corners[] = {0, side - 1, side * (side - 1), side * side - 1};
  for (std::size_t corner : corners) EXPECT_EQ(masks[corner], kTransparent) << "corner " << corner;
  EXPECT_NE(masks[side * side / 2 + side / 2], kTransparent) << "the middle is the cloud";

  std::set<COLORREF> opaqueColours;
  std::size_t opaque = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // Where the mask is set, the screen is kept and combined with the colour by XOR; only black
    // leaves it unchanged.
    if (masks[i] == kTransparent) {
      EXPECT_EQ(colours[i], kBlack) << "a transparent pixel would tint the screen at " << i;
      continue;
    }
    ++opaque;
    opaqueColours.insert(colours[i]);
  }
  // Equal sets mean that each of the four colours occurs and no other does.
  EXPECT_EQ(opaqueColours, (std::set<COLORREF>{kBlack, kDarkGrey, kLightGrey, kWhite}));
  // The cloud must cover more than a quarter and less than three quarters: for size 32 between 256
  // and 768 of 1024 pixels, both limits excluded.
  EXPECT_GT(opaque, colours.size() / 4);
  EXPECT_LT(opaque, colours.size() * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(StandardSizes, LoadedIcon, testing::Values(32, 16),
                         [](const testing::TestParamInfo<int>& param) {
                           // Test names may hold only letters, digits and underscores, which
                           // "32px" and "16px" respect.
                           return std::to_string(param.param) + "px";
                         });

}  // namespace
