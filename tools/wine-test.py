#!/usr/bin/env python3
"""wine-test.py PROGRAM ARGS... - the tests' cross-compiling emulator: runs a Windows program through
wine-run.sh, passes its output on and ends when the program ends.

Programs that Wine starts on a program's behalf (the desktop when none runs, an out-of-process automation
server such as the spreadsheet server, the crash debugger) inherit its output and may outlive it, and ctest
waits for an entry's output to close: one such program kept an entry that had passed running to its time
limit. So the output comes through pipes of this script's own, read while the program runs and once more
when it has ended; what a program left behind writes later goes nowhere.
"""
import os
import select
import subprocess
import sys


def drain(source, target):
    """Passes on what the pipe holds now; answers False once it is closed."""
    while True:
        try:
            data = os.read(source, 65536)
        except BlockingIOError:
            return True
        if not data:
            return False
        while data:
            data = data[os.write(target, data):]


def main():
    runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine-run.sh")
    program = subprocess.Popen([runner] + sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    pipes = {program.stdout.fileno(): sys.stdout.fileno(), program.stderr.fileno(): sys.stderr.fileno()}
    for source in pipes:
        os.set_blocking(source, False)
    open_pipes = set(pipes)
    while open_pipes and program.poll() is None:
        ready, _, _ = select.select(list(open_pipes), [], [], 0.1)
        open_pipes -= {source for source in ready if not drain(source, pipes[source])}
    status = program.wait()
    # All the program wrote before it ended is in the pipes now.
    for source in open_pipes:
        drain(source, pipes[source])
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
