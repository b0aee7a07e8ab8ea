/*
 * Hashes text through OpenSSL in one shared helper, to which each public function passes its
 * algorithm.
 */
#include "platform/core/digest.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

namespace morvane {

namespace {

std::string digest(std::string_view data, const EVP_MD* algorithm) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned size = 0;
    EVP_Digest(data.data(), data.size(), bytes.data(), &size, algorithm, nullptr);
    // Only the first `size` bytes are digest: SHA-1 fills 20, which gives 40 characters.
    return fmt::format("{:02x}", fmt::join(bytes.begin(), bytes.begin() + size, ""));
}

} // namespace

std::string sha1(std::string_view data) {
    return digest(data, EVP_sha1());
}

std::string sha256(std::string_view data) {
    return digest(data, EVP_sha256());
}

} // namespace morvane
