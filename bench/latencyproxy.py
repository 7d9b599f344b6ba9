#!/usr/bin/env python3
"""A loopback TCP proxy that holds every chunk a fixed time each way, as a slow network
would, and counts round trips: the times a client sent after the server had answered
it (a client's first send on a connection counts too).

    latencyproxy.py --target 127.0.0.1:5432 --delay-ms 1 [--port 0]

It listens on 127.0.0.1 (port 0: one the system picks) and prints "listening <port>"
once ready.  Lines on its standard input are commands, each answered by one line:
"count" gives "roundtrips <n>", "reset" sets the count to 0 and gives "roundtrips 0".
It ends when its standard input closes.  Only loopback addresses are served.
"""
import argparse
import collections
import ipaddress
import socket
import sys
import threading
import time

count_lock = threading.Lock()
round_trips = 0


def loopback(host):
    try:
        return all(ipaddress.ip_address(info[4][0]).is_loopback
                   for info in socket.getaddrinfo(host, None, proto=socket.IPPROTO_TCP))
    except (OSError, ValueError):
        return False


class Direction:
    """One way of one connection: chunks read from `src` are written to `dst` once
    their delay has passed, in the order they came."""

    def __init__(self, src, dst, delay, on_read, on_delivered):
        self.src, self.dst, self.delay = src, dst, delay
        self.on_read, self.on_delivered = on_read, on_delivered
        self.queue = collections.deque()
        self.ready = threading.Condition()
        threading.Thread(target=self.read, daemon=True).start()
        threading.Thread(target=self.send, daemon=True).start()

    def read(self):
        while True:
            try:
                data = self.src.recv(65536)
            except OSError:
                data = b""
            if data:
                self.on_read()
            with self.ready:
                self.queue.append((time.monotonic() + self.delay, data))
                self.ready.notify()
            if not data:
                return

    def send(self):
        while True:
            with self.ready:
                while not self.queue:
                    self.ready.wait()
                due, data = self.queue.popleft()
            wait = due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            try:
                if not data:
                    self.dst.shutdown(socket.SHUT_WR)
                    return
                self.dst.sendall(data)
            except OSError:
                return
            self.on_delivered()


class Link:
    def __init__(self, client, server, delay):
        self.lock = threading.Lock()
        self.answered = True  # the first send of a connection starts a round trip
        self.closed = 0
        Direction(client, server, delay, self.client_sent, lambda: None)
        Direction(server, client, delay, lambda: None, self.answer_delivered)

    def client_sent(self):
        global round_trips
        with self.lock:
            if not self.answered:
                return
            self.answered = False
        with count_lock:
            round_trips += 1

    def answer_delivered(self):
        with self.lock:
            self.answered = True


def serve(listener, target, delay):
    while True:
        client, _ = listener.accept()
        try:
            server = socket.create_connection(target)
        except OSError:
            client.close()
            continue
        for s in (client, server):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        Link(client, server, delay)


def main():
    global round_trips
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
    threading.Thread(target=serve, args=(listener, (host, int(port)), a.delay_ms / 1000.0), daemon=True).start()
    print("listening %d" % listener.getsockname()[1], flush=True)
    for line in sys.stdin:
        cmd = line.strip()
        with count_lock:
            if cmd == "reset":
                round_trips = 0
            elif cmd != "count":
                print("unknown command", flush=True)
                continue
            n = round_trips
        print("roundtrips %d" % n, flush=True)


if __name__ == "__main__":
    main()
