// A library the save tests load before the C library (LD_PRELOAD) to make
// the system calls of a save fail on demand, and to put something else at
// the target between the program's look at it and its write. It does nothing
// while KALYX_FAULT is unset, so the rest of a test runs as usual.
//
//   KALYX_FAULT_PATH   the target; its temporary files beside it count too
//   KALYX_FAULT_OTHER  the file a swapped-in link leads to
//   KALYX_FAULT_SWAP   what a swap replaces, when not the target: a link to it
//   KALYX_FAULT        a comma-separated list of:
//     fsync, ftruncate, rename, write, read, fallocate   that call fails
//     short-write      every write of the target takes at most 7 bytes
//     closed-folder    the target's folder takes no new file (access says so)
//     swap-at-open:K   the target is replaced by K just before it is opened
//     swap-at-fsync:K  the same, just after the file written was flushed
//   where K is link (to KALYX_FAULT_OTHER), fifo, fifo-read (a FIFO with a
//   reader waiting), folder, or file (a regular file in place of a link).
// A swap happens once for each value of KALYX_FAULT.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

extern "C" {

#define TRACKED 4096
static char tracked[TRACKED];
static char lastFault[512];
static int swapped;
static int heldReader = -1;

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static const char *fault(void)
{
    const char *value = getenv("KALYX_FAULT");
    if (!value || !*value)
        return NULL;
    if (strncmp(value, lastFault, sizeof lastFault) != 0) {
        strncpy(lastFault, value, sizeof lastFault - 1);
        swapped = 0;
    }
    return value;
}

// Whether the list holds the entry; for a «name:» prefix, what follows it.
static const char *has(const char *entry)
{
    const char *list = fault();
    if (!list)
        return NULL;
    size_t length = strlen(entry);
    for (const char *at = list; at && *at; at = strchr(at, ',') ? strchr(at, ',') + 1 : NULL) {
        if (strncmp(at, entry, length) == 0) {
            const char *rest = at + length;
            if (entry[length - 1] == ':' || *rest == ',' || *rest == '\0')
                return rest;
        }
    }
    return NULL;
}

static const char *target(void)
{
    return getenv("KALYX_FAULT_PATH");
}

static int isTarget(const char *path)
{
    const char *t = target();
    return t && path && strncmp(path, t, strlen(t)) == 0;
}

// The target's folder, opened for an unnamed temporary file.
static int isTargetFolder(const char *path)
{
    const char *t = target();
    const char *slash = t ? strrchr(t, '/') : NULL;
    return slash && path && strlen(path) == size_t(slash - t) && strncmp(path, t, size_t(slash - t)) == 0;
}

static int isTracked(int fd)
{
    return fd >= 0 && fd < TRACKED && tracked[fd];
}

static void track(int fd, int on)
{
    if (fd >= 0 && fd < TRACKED)
        tracked[fd] = (char)on;
}

static void swapTarget(const char *kind)
{
    const char *swap = getenv("KALYX_FAULT_SWAP");
    const char *t = swap && *swap ? swap : target();
    if (!t || swapped)
        return;
    swapped = 1;
    if (unlink(t) != 0 && errno == EISDIR)
        rmdir(t);
    rmdir(t);
    if (strncmp(kind, "link", 4) == 0) {
        const char *other = getenv("KALYX_FAULT_OTHER");
        if (symlink(other ? other : "/nonexistent", t) != 0)
            perror("faultshim: symlink");
    } else if (strncmp(kind, "fifo-read", 9) == 0) {
        if (mkfifo(t, 0644) != 0)
            perror("faultshim: mkfifo");
        heldReader = REAL(open)(t, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } else if (strncmp(kind, "fifo", 4) == 0) {
        if (mkfifo(t, 0644) != 0)
            perror("faultshim: mkfifo");
    } else if (strncmp(kind, "folder", 6) == 0) {
        if (mkdir(t, 0755) != 0)
            perror("faultshim: mkdir");
    } else if (strncmp(kind, "file", 4) == 0) {
        int fd = REAL(open)(t, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (REAL(write)(fd, "swapped", 7) != 7)
                perror("faultshim: write");
            REAL(close)(fd);
        }
    }
}

static void beforeOpen(const char *path, int flags)
{
    const char *kind = has("swap-at-open:");
    const int tmpfile = (flags & O_TMPFILE) == O_TMPFILE;
    if (kind && ((isTarget(path) && strcmp(path, target()) == 0) || (tmpfile && isTargetFolder(path))))
        swapTarget(kind);
}

static int afterOpen(const char *path, int flags, int fd)
{
    if (fault())
        track(fd, isTarget(path) || ((flags & O_TMPFILE) == O_TMPFILE && isTargetFolder(path)));
    return fd;
}

#define OPEN_MODE                                                                                                      \
    mode_t mode = 0;                                                                                                   \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                                       \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        mode = va_arg(args, mode_t);                                                                                   \
        va_end(args);                                                                                                  \
    }

int open(const char *path, int flags, ...)
{
    OPEN_MODE
    beforeOpen(path, flags);
    return afterOpen(path, flags, REAL(open)(path, flags, mode));
}

int open64(const char *path, int flags, ...)
{
    OPEN_MODE
    beforeOpen(path, flags);
    return afterOpen(path, flags, REAL(open64)(path, flags, mode));
}

int openat(int dir, const char *path, int flags, ...)
{
    OPEN_MODE
    beforeOpen(path, flags);
    return afterOpen(path, flags, REAL(openat)(dir, path, flags, mode));
}

int openat64(int dir, const char *path, int flags, ...)
{
    OPEN_MODE
    beforeOpen(path, flags);
    return afterOpen(path, flags, REAL(openat64)(dir, path, flags, mode));
}

int close(int fd)
{
    track(fd, 0);
    return REAL(close)(fd);
}

static ssize_t failedWith(int error)
{
    errno = error;
    return -1;
}

ssize_t write(int fd, const void *buffer, size_t count)
{
    if (isTracked(fd) && has("write"))
        return failedWith(ENOSPC);
    if (isTracked(fd) && has("short-write") && count > 7)
        count = 7;
    return REAL(write)(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    if (isTracked(fd) && has("write"))
        return failedWith(ENOSPC);
    if (isTracked(fd) && has("short-write") && count > 7)
        count = 7;
    return REAL(pwrite)(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    if (isTracked(fd) && has("write"))
        return failedWith(ENOSPC);
    if (isTracked(fd) && has("short-write") && count > 7)
        count = 7;
    return REAL(pwrite64)(fd, buffer, count, offset);
}

ssize_t read(int fd, void *buffer, size_t count)
{
    if (isTracked(fd) && has("read"))
        return failedWith(EIO);
    return REAL(read)(fd, buffer, count);
}

static int flushed(int fd, int result)
{
    const char *kind = has("swap-at-fsync:");
    if (result == 0 && isTracked(fd) && kind)
        swapTarget(kind);
    return result;
}

int fsync(int fd)
{
    if (isTracked(fd) && has("fsync"))
        return (int)failedWith(EIO);
    return flushed(fd, REAL(fsync)(fd));
}

int fdatasync(int fd)
{
    if (isTracked(fd) && has("fsync"))
        return (int)failedWith(EIO);
    return flushed(fd, REAL(fdatasync)(fd));
}

int ftruncate(int fd, off_t length)
{
    if (isTracked(fd) && has("ftruncate"))
        return (int)failedWith(EIO);
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    if (isTracked(fd) && has("ftruncate"))
        return (int)failedWith(EIO);
    return REAL(ftruncate64)(fd, length);
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    if (isTracked(fd) && has("fallocate"))
        return ENOSPC;
    return REAL(posix_fallocate)(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length)
{
    if (isTracked(fd) && has("fallocate"))
        return ENOSPC;
    return REAL(posix_fallocate64)(fd, offset, length);
}

int rename(const char *from, const char *to)
{
    if (has("rename") && isTarget(to))
        return (int)failedWith(EIO);
    return REAL(rename)(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (has("rename") && isTarget(to))
        return (int)failedWith(EIO);
    return REAL(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    if (has("rename") && isTarget(to))
        return (int)failedWith(EIO);
    return REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    if (has("rename") && isTarget(to))
        return (int)failedWith(EIO);
    return REAL(linkat)(fromDir, from, toDir, to, flags);
}

int access(const char *path, int mode)
{
    if ((mode & W_OK) && has("closed-folder") && isTargetFolder(path))
        return (int)failedWith(EACCES);
    return REAL(access)(path, mode);
}

} // extern "C"
