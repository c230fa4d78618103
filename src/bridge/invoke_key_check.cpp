#include "bridge/invoke_key_check.hpp"

#include <openssl/crypto.h>

namespace morvane {

bool invokeKeyMatches(std::string_view sent, std::string_view expected) {
    // The length is no secret (every key has 20 characters); the content is.
    if (sent.size() != expected.size()) {
        CRYPTO_memcmp(expected.data(), expected.data(), expected.size());
        return false;
    }
    return CRYPTO_memcmp(sent.data(), expected.data(), expected.size()) == 0;
}

}  // namespace morvane
