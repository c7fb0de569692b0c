#include "platform/prefs/AtomicFile.h"

namespace eng {

// The rename and the directory sync before this are the whole promise here.
void AtomicFile::madeCurrent(const std::filesystem::path&) {}

}  // namespace eng
