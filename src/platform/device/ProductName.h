#pragma once
// The application's product name, a build setting (CMake FARMRACE_PRODUCT_NAME).

#include <string>

namespace engine {

const std::string& ProductName();

}  // namespace engine
