// Content already in memory, written whole.
#include "file_content.h"

#include "outside_file.h"

namespace files {

bool ByteContent::writeTo(int fd, int& error) const {
    return writeFully(fd, bytes_, size_, error);
}

}  // namespace files
