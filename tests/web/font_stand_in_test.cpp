// The font's stand-in the page hands the browser build: it gives the fingerprint of the font it
// was written from, and anything else, a real font included, is fingerprinted by its bytes.
#include "font_fingerprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::uint64_t fingerprintOf(const std::string& bytes) {
    return web::fontFileBytesFingerprint(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size());
}

std::uint64_t hashOf(const std::string& bytes) {
    return web::fontFingerprint(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FontStandIn, GivesTheFingerprintItWasWrittenWith) {
    for (std::uint64_t fingerprint :
         {0ull, 1ull, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull, 14695981039346656037ull}) {
        EXPECT_EQ(fingerprintOf(web::fontStandIn(fingerprint)), fingerprint) << fingerprint;
    }
}

TEST(FontStandIn, AnyOtherFileIsHashed) {
    const std::string standIn = web::fontStandIn(42);
    const std::string cases[] = {
        "",                              // empty
        standIn.substr(0, 15),           // one byte short
        standIn + "x",                   // one byte long: a font that starts with the mark
        "FONTHASX" + standIn.substr(8),  // the mark damaged
        std::string("\0\1\0\0", 4) + "a TrueType font's first bytes",
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(fingerprintOf(bytes), hashOf(bytes)) << bytes.size() << " bytes";
    }
}

}  // namespace
