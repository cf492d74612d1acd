/*
 * Holds the build's product name in one string, made on the first call.
 */
#include "platform/device/ProductName.h"

#ifndef FARMRACE_PRODUCT_NAME
#error "FARMRACE_PRODUCT_NAME comes from the build"
#endif

namespace engine {

const std::string& ProductName() {
    static const std::string name = FARMRACE_PRODUCT_NAME;
    return name;
}

}  // namespace engine
