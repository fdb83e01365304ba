#pragma once
// A picture held in memory: its size, its pixel format and one colour per pixel. Nothing is drawn
// or read from files; callers build pictures pixel by pixel.
//
// In 8 bits per pixel every pixel holds an entry of a fixed 256-colour palette (three bits of red,
// three of green, two of blue), so changing to that format moves each colour to its nearest entry:
// black stays 0, and colours close enough to black become 0 too. The other formats hold any colour.
#include <vector>

#include "rtl/Colors.h"

enum TPixelFormat { pfDevice, pf8bit, pf24bit };

class TBitmap {
public:
    TBitmap() = default;
    // A white picture of the given size.
    TBitmap(int aWidth, int aHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels kept where the old and new sizes overlap; new pixels are white.
    void SetSize(int aWidth, int aHeight);

    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat aFormat);

    // Column x from the left, row y from the top. A pixel outside the picture raises rtl::EListError.
    rtl::TColor Pixel(int x, int y) const;
    // Stores the colour as the pixel format can hold it.
    void SetPixel(int x, int y, rtl::TColor aColour);

private:
    std::size_t indexOf(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = pfDevice;
    std::vector<rtl::TColor> pixels_;
};
