#!/usr/bin/env python3
"""A loopback TCP proxy that holds every chunk a fixed time each way, as a slow network
would, and counts round trips: the times a client sent after the server had answered
it (a client's first send on a connection counts too).

    latencyproxy.py --target 127.0.0.1:5432 --delay-ms 1 [--port 0]

It listens on 127.0.0.1 (port 0: one the system picks) and prints "listening <port>"
once ready.  Lines on its standard input are commands, each answered by one line:
"count" gives "roundtrips <n>", "reset" sets the count to 0 and gives "roundtrips 0".
It ends when its standard input closes.  Only loopback addresses are served.

The benchmarks run bench/latencyproxy.cpp, built with them, which does the same with
the same command line; this one serves a session driven by hand without a build.

What it adds beyond the delay is what a benchmark at delay 0 measures, so it relays
at as little cost as it can: one thread and one select() loop for every socket, the
standard input and the timer, each chunk read whole (up to 1 MB at a time) and
written once it is due.  No thread hands a chunk to another: with threads, each
hand-off waits on the interpreter's lock, which a busy thread holds for milliseconds.
select() rather than epoll: its timeout is kept to the microsecond, epoll's is rounded
up to the next millisecond, which would add up to a millisecond to a chunk's delay.
"""
import argparse
import collections
import ipaddress
import os
import select
import socket
import sys
import time

CHUNK = 1 << 20


def loopback(host):
    try:
        return all(ipaddress.ip_address(info[4][0]).is_loopback
                   for info in socket.getaddrinfo(host, None, proto=socket.IPPROTO_TCP))
    except (OSError, ValueError):
        return False


class Direction:
    """One way of one connection: chunks read from `src` are written to `dst` once
    their delay has passed, in the order they came.  `pending` holds what of the due
    chunk the socket has not taken yet; an empty chunk stands for the end of the
    stream, passed on as a shutdown of `dst`."""

    def __init__(self, link, src, dst, from_client):
        self.link, self.src, self.dst, self.from_client = link, src, dst, from_client
        self.queue = collections.deque()  # (due, data)
        self.pending = None  # memoryview of the chunk being written, when the socket was full
        self.read_done = False  # the end of `src` seen
        self.done = False  # the end passed on


class Link:
    def __init__(self, client, server):
        self.client, self.server = client, server
        self.answered = True  # the first send of a connection starts a round trip
        self.up = Direction(self, client, server, True)
        self.down = Direction(self, server, client, False)
        self.closed = False


class Proxy:
    def __init__(self, listener, target, delay):
        self.listener, self.target, self.delay = listener, target, delay
        self.round_trips = 0
        self.links = set()
        self.readers = {}  # socket -> Direction it is read for
        self.stdin = sys.stdin.fileno()
        self.stdin_buf = b""

    # ---- the relaying ----

    def accept(self):
        try:
            client, _ = self.listener.accept()
        except OSError:
            return
        try:
            server = socket.create_connection(self.target)
        except OSError:
            client.close()
            return
        for s in (client, server):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            s.setblocking(False)
        link = Link(client, server)
        self.links.add(link)
        self.readers[client] = link.up
        self.readers[server] = link.down

    def read(self, d):
        try:
            data = d.src.recv(CHUNK)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if data and d.from_client and d.link.answered:
            d.link.answered = False
            self.round_trips += 1
        d.queue.append((time.monotonic() + self.delay, data))
        if not data:
            d.read_done = True
            self.readers.pop(d.src, None)

    def write(self, d, now):
        """Writes what is due of `d`; returns False when its link has broken."""
        while True:
            if d.pending is None:
                if not d.queue or d.queue[0][0] > now:
                    return True
                _, data = d.queue.popleft()
                if not data:
                    try:
                        d.dst.shutdown(socket.SHUT_WR)
                    except OSError:
                        pass
                    d.done = True
                    return True
                d.pending = memoryview(data)
            try:
                sent = d.dst.send(d.pending)
            except BlockingIOError:
                return True
            except OSError:
                return False
            if sent < len(d.pending):
                d.pending = d.pending[sent:]
                return True  # the socket is full: written on when it takes more
            d.pending = None
            if not d.from_client:
                d.link.answered = True

    def close(self, link):
        link.closed = True
        self.links.discard(link)
        for s in (link.client, link.server):
            self.readers.pop(s, None)
            s.close()

    # ---- the commands ----

    def command(self):
        data = os.read(self.stdin, 4096)
        if not data:
            return False
        self.stdin_buf += data
        out = []
        while b"\n" in self.stdin_buf:
            line, self.stdin_buf = self.stdin_buf.split(b"\n", 1)
            cmd = line.strip()
            if cmd == b"reset":
                self.round_trips = 0
            elif cmd != b"count":
                out.append("unknown command\n")
                continue
            out.append("roundtrips %d\n" % self.round_trips)
        if out:
            sys.stdout.write("".join(out))
            sys.stdout.flush()
        return True

    def run(self):
        while True:
            now = time.monotonic()
            rlist = [self.listener, self.stdin]
            rlist.extend(self.readers)
            wlist = []
            due = None
            for link in list(self.links):
                for d in (link.up, link.down):
                    if d.pending is not None:
                        wlist.append(d.dst)
                    elif d.queue:
                        t = d.queue[0][0]
                        due = t if due is None or t < due else due
            timeout = None if due is None else max(0.0, due - now)
            readable, writable, _ = select.select(rlist, wlist, [], timeout)
            for s in readable:
                if s is self.listener:
                    self.accept()
                elif s == self.stdin:
                    if not self.command():
                        return
                else:
                    d = self.readers.get(s)
                    if d is not None:
                        self.read(d)
            # Everything due goes out, whichever socket woke the loop.
            now = time.monotonic()
            for link in list(self.links):
                if link.closed:
                    continue
                if not (self.write(link.up, now) and self.write(link.down, now)):
                    self.close(link)
                elif link.up.done and link.down.done:
                    self.close(link)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--target", required=True, help="host:port of the server (loopback only)")
    p.add_argument("--delay-ms", type=float, required=True, help="delay each way, in milliseconds")
    p.add_argument("--port", type=int, default=0, help="port to listen on (0: any free one)")
    a = p.parse_args()
    host, _, port = a.target.rpartition(":")
    if not host or not port.isdigit() or not loopback(host):
        sys.exit("latencyproxy: the target must be a loopback host:port")
    if a.delay_ms < 0:
        sys.exit("latencyproxy: the delay cannot be negative")
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", a.port))
    listener.listen(64)
    listener.setblocking(False)
    proxy = Proxy(listener, (host, int(port)), a.delay_ms / 1000.0)
    print("listening %d" % listener.getsockname()[1], flush=True)
    proxy.run()


if __name__ == "__main__":
    main()
