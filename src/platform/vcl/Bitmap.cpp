/*
 * Keeps the pixels row by row in one vector and passes every stored colour through storable, so
 * the buffer holds only what the current format can express. Reading and writing share indexOf,
 * which does the bounds check. Resizing and changing the format both rewrite the stored pixels.
 */
#include "platform/vcl/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rtl/Exception.h"

namespace {

// The nearest of `levels` evenly spaced intensities from 0 to 255.
unsigned nearestLevel(unsigned value, unsigned levels)
{
    // The levels are spaced 255 / (levels - 1) apart, so both 0 and 255 are exact levels. With 8
    // levels the step is about 36.43: 100 becomes step 3, stored as 109, while 18 falls to 0 and
    // 19 rises to 36.
    const double step = 255.0 / (levels - 1);
    return static_cast<unsigned>(std::lround(std::round(value / step) * step));
}

// The palette entry of 8 bits per pixel nearest to the colour (TColor holds red in its low byte).
rtl::TColor toPaletteColour(rtl::TColor aColour)
{
    const unsigned r = nearestLevel(aColour & 0xFF, 8);
    const unsigned g = nearestLevel((aColour >> 8) & 0xFF, 8);
    const unsigned b = nearestLevel((aColour >> 16) & 0xFF, 4);
    return r | (g << 8) | (b << 16);
}

rtl::TColor storable(rtl::TColor aColour, TPixelFormat aFormat)
{
    const rtl::TColor rgb = aColour & 0xFFFFFF;
    return aFormat == pf8bit ? toPaletteColour(rgb) : rgb;
}

}  // namespace

TBitmap::TBitmap(int aWidth, int aHeight)
{
    SetSize(aWidth, aHeight);
}

void TBitmap::SetSize(int aWidth, int aHeight)
{
    const int width = std::max(aWidth, 0);
    const int height = std::max(aHeight, 0);
    // The new buffer is filled before width_ and height_ change, because indexOf must still
    // address the old pixels by the old row length during the copy.
    std::vector<rtl::TColor> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                    storable(rtl::clWhite, format_));
    for (int y = 0; y < std::min(height, height_); ++y) {
        for (int x = 0; x < std::min(width, width_); ++x) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                pixels_[indexOf(x, y)];
        }
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

void TBitmap::SetPixelFormat(TPixelFormat aFormat)
{
    // Lossy towards pf8bit: the rounded colours replace the originals, so switching back to
    // another format does not restore them.
    format_ = aFormat;
    for (rtl::TColor& pixel : pixels_) {
        pixel = storable(pixel, format_);
    }
}

rtl::TColor TBitmap::Pixel(int x, int y) const
{
    return pixels_[indexOf(x, y)];
}

void TBitmap::SetPixel(int x, int y, rtl::TColor aColour)
{
    pixels_[indexOf(x, y)] = storable(aColour, format_);
}

std::size_t TBitmap::indexOf(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        throw rtl::EListError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                              std::to_string(width_) + " x " + std::to_string(height_) + " picture");
    }
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}
