#pragma once
// The zip kit over libzip.
#include <memory>

#include "platform/zip/ZipKit.h"

namespace zipkit {

class LibZipKitFactory : public IZipKitFactory {
public:
    std::unique_ptr<TAbZipKit> CreateZipKit() override;
    std::unique_ptr<TAbZipBrowser> CreateZipBrowser() override;
};

}  // namespace zipkit
