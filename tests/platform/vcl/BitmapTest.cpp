/*
 * Checks that a TBitmap starts out white, reduces its colours when switched to 8 bits per pixel,
 * and keeps its pixels when it grows.
 */
#include <gtest/gtest.h>

#include "platform/vcl/Bitmap.h"
#include "rtl/Exception.h"

TEST(Bitmap, EightBitsPerPixelMapsToThePalette)
{
    TBitmap bitmap(4, 1);
    EXPECT_EQ(bitmap.Pixel(3, 0), rtl::clWhite);
    bitmap.SetPixel(0, 0, rtl::clBlack);
    bitmap.SetPixel(1, 0, 0x050505);  // near black
    bitmap.SetPixel(2, 0, 0x404040);  // dark grey
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(bitmap.Pixel(0, 0), 0u);
    EXPECT_EQ(bitmap.Pixel(1, 0), 0u);
    // Dark grey must not fall to black as 0x050505 does.
    EXPECT_NE(bitmap.Pixel(2, 0), 0u);
    EXPECT_EQ(bitmap.Pixel(3, 0), rtl::clWhite);
    // Colours set later are held as the format can.
    bitmap.SetPixel(3, 0, 0x010203);
    EXPECT_EQ(bitmap.Pixel(3, 0), 0u);
}

TEST(Bitmap, SizeKeepsPixelsAndRefusesPointsOutside)
{
    TBitmap bitmap(2, 2);
    bitmap.SetPixel(1, 1, rtl::clRed);
    bitmap.SetSize(3, 2);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Pixel(1, 1), rtl::clRed);
    // The column gained by growing is white, like a new bitmap.
    EXPECT_EQ(bitmap.Pixel(2, 1), rtl::clWhite);
    // Columns run from 0 to Width() - 1, so 3 is already outside.
    EXPECT_THROW(bitmap.Pixel(3, 0), rtl::EListError);
    EXPECT_THROW(bitmap.SetPixel(0, -1, rtl::clBlack), rtl::EListError);
}
