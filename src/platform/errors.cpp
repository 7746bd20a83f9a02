#include "platform/errors.h"

#include <cerrno>

namespace klv {

int dosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return dos::FileNotFound;
    case ENOTDIR: return dos::PathNotFound;
    case EACCES:
    case EPERM:
    case EAGAIN:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return dos::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return dos::DiskFull;
    case ENAMETOOLONG:
    case EINVAL: return dos::BadFileName;
    case EMFILE:
    case ENFILE: return 67;  // too many files
    default: return dos::DeviceIo;
  }
}

}  // namespace klv
