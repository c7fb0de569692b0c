#pragma once
// A fresh directory under the system's temporary one. A full disk or a missing /tmp
// fails the test that asked, by name, instead of handing it a null path.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace testsupport {

inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data()) == nullptr)
        throw std::runtime_error("could not make a temporary directory " + tmpl + ": " + std::strerror(errno));
    return tmpl;
}

}  // namespace testsupport
