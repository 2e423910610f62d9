#!/usr/bin/python3
"""A read-only file system that shows the files of SOURCE at MOUNTPOINT and keeps every read
waiting, as a hung disk or network share does, until the file RELEASE exists (or two minutes
have passed). Each read appends the file's name to LOG as it begins. Runs in the foreground
until unmounted.

    slow_fs.py SOURCE MOUNTPOINT LOG RELEASE
"""
import errno
import os
import sys
import threading
import time

import fusepy


class SlowFs(fusepy.Operations):
    def __init__(self, source, log, release):
        self.source = source
        self.log = log
        self.release = release
        self.lock = threading.Lock()

    def _path(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._path(path))
        except FileNotFoundError:
            raise fusepy.FuseOSError(errno.ENOENT)
        return {k: getattr(st, k) for k in ("st_mode", "st_size", "st_nlink", "st_uid", "st_gid",
                                             "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._path(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise fusepy.FuseOSError(errno.EROFS)
        return 0

    def read(self, path, size, offset, fh):
        with self.lock, open(self.log, "a") as log:
            log.write(path.lstrip("/") + "\n")
        until = time.monotonic() + 120
        while not os.path.exists(self.release) and time.monotonic() < until:
            time.sleep(0.05)
        with open(self._path(path), "rb") as f:
            f.seek(offset)
            return f.read(size)


def main():
    source, mountpoint, log, release = sys.argv[1:5]
    # Every read comes here, none from the page cache.
    fusepy.FUSE(SlowFs(source, log, release), mountpoint, foreground=True, ro=True, direct_io=True)


if __name__ == "__main__":
    main()
