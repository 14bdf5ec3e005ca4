#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A small FUSE file system for tests of slow and hung file systems.

It shows the files and folders of SOURCE, read-only, at MOUNTPOINT, and
waits before answering where told to:

    slow_fs.py SOURCE MOUNTPOINT [--list-delay S] [--read-delay S]
               [--open-delay S] [--attr-delay S] [--fail-at OFFSET]
               [--hang-when FLAG] [--interrupted] [--write-room N]
               [--typed] [--calls LOG] [--hang NAME ...] [--slow NAME ...]

--list-delay S   each listing of a folder waits S seconds;
--read-delay S   each read of a file waits S seconds;
--open-delay S   each open of a file waits S seconds;
--attr-delay S   each look-up of a name (stat, access) waits S seconds;
--hang-when FLAG once the file FLAG (a path outside the mount) exists, every
                 operation hangs until the file system is unmounted, as when
                 its server has gone away;
--fail-at N      reads of a file deliver its bytes before offset N only, and
                 a read from N on fails with EIO (a disk that fails there);
--interrupted    each read of a file fails with EINTR, as a read that a
                 signal interrupts does, every time it is tried;
--typed          each listing gives each name's kind (folder, file, link),
                 as network file systems do, so that it is known before the
                 name is looked up;
--write-room N   files may be opened for writing too (nothing is stored):
                 their writes take bytes before offset N only, and a write
                 from N on takes none (write gives 0), as a file that stops
                 taking bytes.
--hang NAME ...  the names given (paths below the mount) answer their first
                 look-up (the kernel's look-up of the entry) and hang on
                 every later one (its attributes) until the file system is
                 unmounted, while the other names answer: a hang in the
                 entry's look-up would hold the look-ups of its whole folder,
                 which the kernel makes one at a time for this server;
--calls LOG      each call asked of the file system appends a line to the
                 file LOG as it comes, before any wait: "PID TID OP PATH",
                 the process and the thread that made it (FUSE gives the
                 caller's thread id), the operation (getattr, readdir, open,
                 read, write ...) and the path below the mount. The daemon's
                 own looks at the mount point are left out.

With --slow, only the names given (paths below the mount, such as
"sub/mbr.bin" or "slowdir") wait or fail; without it, every one does. A delay of -1
waits until the file system is unmounted (a hung mount). The process stays in
the foreground; it prints "ready" on standard output once the mount answers
and ends when the mount is taken away (fusermount -uz MOUNTPOINT), also
while an operation still waits, or on SIGTERM. Needs Debian's python3-fusepy and fuse3 (or fuse), and /dev/fuse.
"""

import argparse
import errno
import os
import stat
import time
import sys
import threading

import fusepy

_unmounted = threading.Event()


def _wait(seconds):
    if seconds < 0:
        _unmounted.wait()
    elif seconds > 0:
        _unmounted.wait(seconds)


def _process_of(thread):
    # The thread's process, while the thread waits in its call; 0 when it
    # cannot be told (a call the kernel makes on no thread's behalf).
    try:
        with open("/proc/%d/status" % thread) as status:
            for line in status:
                if line.startswith("Tgid:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


class SlowFs(fusepy.Operations):
    def __init__(self, source, list_delay, read_delay, open_delay, attr_delay, fail_at,
                 hang_when, slow, interrupted=False, write_room=None, typed=False, calls=None,
                 hang=()):
        self.source = os.path.realpath(source)
        self.list_delay = list_delay
        self.read_delay = read_delay
        self.open_delay = open_delay
        self.attr_delay = attr_delay
        self.fail_at = fail_at
        self.hang_when = hang_when
        self.slow = {os.fsencode(name) for name in slow}
        self.hang = {os.fsencode(name) for name in hang}
        self.hang_asked = {}
        self.hang_lock = threading.Lock()
        self.interrupted = interrupted
        self.write_room = write_room
        self.typed = typed
        self.calls = None
        if calls is not None:
            self.calls = os.open(calls, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)

    def __call__(self, op, *args):
        if self.calls is not None and op not in ("init", "destroy"):
            thread = fusepy.fuse_get_context()[2]
            process = _process_of(thread)
            if process != os.getpid():
                path = args[0] if args and isinstance(args[0], str) else "-"
                line = "%d %d %s %s\n" % (process, thread, op, path)
                # One write on a file opened to append: a whole line, also
                # while other calls log theirs and the test reads.
                os.write(self.calls, line.encode("latin-1"))
        return super().__call__(op, *args)

    def _gone(self, path):
        # The mount point itself answers, so that the mount is seen to be
        # ready, and so does the flag's own folder.
        if self.hang_when and path != "/" and os.path.exists(self.hang_when):
            _wait(-1)

    def _real(self, path):
        # Paths come and go as Latin-1 text, one character a byte, so names
        # that are not UTF-8 pass through unchanged.
        return os.path.join(os.fsencode(self.source), path.lstrip("/").encode("latin-1"))

    def _named(self, path):
        return not self.slow or path.lstrip("/").encode("latin-1") in self.slow

    def _delayed(self, path, seconds):
        if self._named(path):
            _wait(seconds)

    def getattr(self, path, fh=None):
        self._gone(path)
        if path.lstrip("/").encode("latin-1") in self.hang:
            with self.hang_lock:
                asked = self.hang_asked.get(path, 0)
                self.hang_asked[path] = asked + 1
            if asked > 0:
                _wait(-1)
        self._delayed(path, self.attr_delay)
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise fusepy.FuseOSError(error.errno)
        keys = ("st_mode", "st_size", "st_nlink", "st_uid", "st_gid",
                "st_atime", "st_mtime", "st_ctime")
        return {key: getattr(st, key) for key in keys}

    def readdir(self, path, fh):
        self._gone(path)
        self._delayed(path, self.list_delay)
        try:
            names = os.listdir(self._real(path))
        except OSError as error:
            raise fusepy.FuseOSError(error.errno)
        if not self.typed:
            return [".", ".."] + [name.decode("latin-1") for name in names]
        kinds = []
        for name in names:
            mode = os.lstat(os.path.join(self._real(path), name)).st_mode
            kinds.append((name.decode("latin-1"), {"st_mode": stat.S_IFMT(mode)}, 0))
        return [".", ".."] + kinds

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            if self.write_room is None or not self._named(path):
                raise fusepy.FuseOSError(errno.EROFS)
            return os.open(self._real(path), os.O_RDONLY)
        self._gone(path)
        self._delayed(path, self.open_delay)
        try:
            return os.open(self._real(path), os.O_RDONLY)
        except OSError as error:
            raise fusepy.FuseOSError(error.errno)

    def read(self, path, size, offset, fh):
        self._gone(path)
        self._delayed(path, self.read_delay)
        if self.interrupted and self._named(path):
            raise fusepy.FuseOSError(errno.EINTR)
        if self.fail_at is not None and self._named(path):
            if offset >= self.fail_at:
                raise fusepy.FuseOSError(errno.EIO)
            size = min(size, self.fail_at - offset)
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return max(0, min(len(data), self.write_room - offset))

    def release(self, path, fh):
        os.close(fh)
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("mountpoint")
    parser.add_argument("--list-delay", type=float, default=0)
    parser.add_argument("--read-delay", type=float, default=0)
    parser.add_argument("--open-delay", type=float, default=0)
    parser.add_argument("--attr-delay", type=float, default=0)
    parser.add_argument("--fail-at", type=int, default=None)
    parser.add_argument("--hang-when", default=None)
    parser.add_argument("--slow", nargs="*", default=[])
    parser.add_argument("--hang", nargs="*", default=[])
    parser.add_argument("--interrupted", action="store_true")
    parser.add_argument("--write-room", type=int, default=None)
    parser.add_argument("--typed", action="store_true")
    parser.add_argument("--calls", default=None)
    args = parser.parse_args()

    fs = SlowFs(args.source, args.list_delay, args.read_delay, args.open_delay, args.attr_delay,
                args.fail_at, args.hang_when, args.slow, args.interrupted, args.write_room,
                args.typed, args.calls, args.hang)

    def watch():
        # Says "ready" once the mount answers; once it is taken away, lets the
        # operations that still wait go and ends the process, which a hung
        # operation would otherwise keep alive.
        while not os.path.ismount(args.mountpoint):
            time.sleep(0.02)
        print("ready", flush=True)
        while os.path.ismount(args.mountpoint):
            time.sleep(0.05)
        _unmounted.set()
        time.sleep(0.2)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
    try:
        # No kernel cache of pages or names, so every read and listing asks us.
        fusepy.FUSE(fs, args.mountpoint, foreground=True, nothreads=False,
                    ro=args.write_room is None,
                    encoding="latin-1",
                    direct_io=True, entry_timeout=0, attr_timeout=0, negative_timeout=0)
    finally:
        _unmounted.set()
    return 0


if __name__ == "__main__":
    sys.exit(main())
