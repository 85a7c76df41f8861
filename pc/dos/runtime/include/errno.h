// The DOS runtime's own <errno.h>: only the one error a caller tells apart,
// a disk that took fewer bytes than it was given.
#ifndef HUEM_DOS_ERRNO_H
#define HUEM_DOS_ERRNO_H

#define ENOSPC 28

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#ifdef __cplusplus
}
#endif

#endif
