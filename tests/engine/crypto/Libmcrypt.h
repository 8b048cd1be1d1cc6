/*
 * Encrypts with libmcrypt so that Rijndael256 can be compared with a separate implementation.
 */
#pragma once

#include "engine/crypto/Rijndael256.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <cstdint>
#include <vector>

// libmcrypt's "rijndael-256" in CBC mode over our own PKCS7 padding: the independent oracle of the settings cipher.
inline std::vector<std::uint8_t> EncryptWithLibmcrypt(engine::Rijndael256::Key key, engine::Rijndael256::Block iv,
                                                      const std::vector<std::uint8_t>& plain)
{
    // Always 1 to 32 bytes: 40 bytes get 24, and 32 bytes get a whole extra block.
    const std::size_t pad = 32 - plain.size() % 32;
    std::vector<std::uint8_t> data = plain;
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    const bool opened = td != MCRYPT_FAILED;
    EXPECT_TRUE(opened);
    // EXPECT and an early return, because ASSERT cannot be used in a function that returns a
    // value.
    if (!opened)
        return {};
    EXPECT_EQ(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
    // Encrypts data in place.
    EXPECT_EQ(mcrypt_generic(td, data.data(), static_cast<int>(data.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}
