#include "platform/errors.h"

#include <cerrno>

namespace klv {

int dosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return dos::FileNotFound;
    case ENOTDIR: return dos::PathNotFound;
    // Held by another program (a lock taken elsewhere): retried until released.
    case EAGAIN: return dos::PermissionDenied;
    // Not allowed, and no wait makes it allowed.
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EISDIR:
    case ELOOP:
    case ENXIO: return dos::PathFileAccess;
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
