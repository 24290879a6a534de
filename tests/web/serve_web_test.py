"""scripts/serve-web against unlucky and hostile clients: bad paths and lengths, a GET that
sends a body, paths that climb out of the assets, idle connections many at once, a port that
is taken; and the headers that let a sandboxed frame load the site's files and isolate a page
of its own."""

import argparse
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_support as support  # noqa: E402 - found through the path set just above

# Short, so that idle connections end within the test; the real default is longer.
IDLE_SECONDS = 1
CONNECTIONS = 8
IDLE_CLIENTS = 40
# Only bounds how long a broken server can keep the test waiting.
WAIT_SECONDS = 60
DAY = "public, max-age=86400"
ALWAYS_ASK = "no-cache"
SITE = {
    "index.html": b"<!doctype html><title>site</title>\n",
    "x.js": b"console.log('x');\n",
    "assets/a.bmp": b"BM-not-really\n",
}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def read_until_closed(connection):
    """What the server sends until it closes the connection, and "(still open)" after it when
    it does not close it in time."""
    answer = b""
    while True:
        try:
            part = connection.recv(65536)
        except socket.timeout:
            return answer + b"(still open)"
        if not part:
            return answer
        answer += part


class Server:
    """serve-web on a folder of its own, its log kept in a file."""

    def __init__(self, script, folder, *options):
        self.port = free_port()
        self.log_path = os.path.join(folder, "..", "server-%d.log" % self.port)
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([script, *options, folder, str(self.port)],
                                        stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("serve-web did not start: " + self.read_log())
                time.sleep(0.05)

    def connection(self):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=WAIT_SECONDS)

    def get(self, path, headers=None, body=None, method="GET"):
        connection = self.connection()
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def raw(self, data):
        """Sends bytes as they are and reads the answer until the server closes or is quiet."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=WAIT_SECONDS) as raw:
            raw.sendall(data)
            raw.shutdown(socket.SHUT_WR)
            return read_until_closed(raw)

    def threads(self):
        return len(os.listdir("/proc/%d/task" % self.process.pid))

    def read_log(self):
        self.log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode("utf-8", "replace")

    def stop(self):
        self.process.terminate()
        self.process.wait(WAIT_SECONDS)
        self.log.close()


# Requests the server cannot make sense of: 400, a line in its log, and it goes on serving.
# (what, the request's bytes)
BAD_REQUESTS = (
    ("a NUL in the path", b"GET /%00 HTTP/1.1\r\nHost: a\r\n\r\n"),
    ("a NUL in a file's name", b"GET /x%00.js HTTP/1.1\r\nHost: a\r\n\r\n"),
    ("a NUL in a HEAD's path", b"HEAD /assets/%00 HTTP/1.1\r\nHost: a\r\n\r\n"),
    ("a length that is no number", b"GET /x.js HTTP/1.1\r\nHost: a\r\nContent-Length: 1e3\r\n\r\n"),
    ("two lengths", b"GET /x.js HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n"
                    b"Content-Length: 5\r\n\r\nhello"),
)


def check_bad_requests(failures, server):
    for what, request in BAD_REQUESTS:
        answer = server.raw(request)
        failures.expect(answer.startswith(b"HTTP/1.1 400 ") or answer.startswith(b"HTTP/1.0 400 "),
                        "%s: answered %r" % (what, answer[:80]))
        status, _, body = server.get("/x.js")
        failures.expect(status == 200 and body == SITE["x.js"],
                        "after %s the server answers /x.js with %s" % (what, status))
    log = server.read_log()
    failures.expect(log.count(" 400 ") >= len(BAD_REQUESTS),
                    "the log has no line for each refused request:\n" + log)
    failures.expect("Traceback" not in log, "the server's log holds a traceback:\n" + log)
    # A request line with a terminal's escape in it reaches the log escaped.
    server.raw(b"GET /\x1b[2J HTTP/1.1\r\nHost: a\r\n\r\n")
    log = server.read_log()
    failures.expect("\x1b" not in log and "\\x1b[2J" in log,
                    "a request's escape sequence reached the log as it was")


def check_get_bodies(failures, server):
    """A GET's body is read and dropped, never taken for the next request on the connection."""
    hidden = b"GET /index.html HTTP/1.1\r\nHost: a\r\n\r\n"
    for method in ("GET", "HEAD"):
        connection = server.connection()
        connection.request(method, "/x.js", body=hidden)
        first = connection.getresponse()
        first.read()
        connection.request("GET", "/assets/a.bmp")
        second = connection.getresponse()
        body = second.read()
        connection.close()
        failures.expect(first.status == 200 and second.status == 200 and
                        body == SITE["assets/a.bmp"],
                        "%s with a body, then a GET of /assets/a.bmp on the same connection: "
                        "%s, then %s with %r" % (method, first.status, second.status, body[:60]))
    # A body too long to read to its end: answered, then the connection ends.
    with socket.create_connection(("127.0.0.1", server.port), timeout=WAIT_SECONDS) as raw:
        raw.sendall(b"GET /x.js HTTP/1.1\r\nHost: a\r\nContent-Length: 100000000\r\n\r\n" +
                    hidden)
        answer = read_until_closed(raw)
    failures.expect(answer.startswith(b"HTTP/1.1 200 ") and answer.count(b"HTTP/1.1 ") == 1 and
                    b"Connection: close" in answer and not answer.endswith(b"(still open)"),
                    "a GET with a body of 100 MB: %r" % answer[:300])


# Each path, the file it serves and how long a browser may keep it: the assets' day belongs to
# the files in assets/ alone, however the path is spelled.
CACHING = (
    ("/assets/a.bmp", "assets/a.bmp", DAY),
    ("/assets//a.bmp", "assets/a.bmp", DAY),
    ("/x.js", "x.js", ALWAYS_ASK),
    ("/assets/../x.js", "x.js", ALWAYS_ASK),
    ("/assets/%2e%2e/x.js", "x.js", ALWAYS_ASK),
    ("/assets/./../index.html", "index.html", ALWAYS_ASK),
    ("/", "index.html", ALWAYS_ASK),
)


# What every answer says of sharing: readable by any origin (a sandboxed frame's), and a page of
# its own isolated across origins, so that the browser lets it run threads.
SHARING = (
    ("Access-Control-Allow-Origin", "*"),
    ("Cross-Origin-Resource-Policy", "cross-origin"),
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
)


def sharing_differences(headers):
    return [(name, headers.get(name)) for name, value in SHARING if headers.get(name) != value]


def check_caching(failures, server):
    for path, name, caching in CACHING:
        status, headers, body = server.get(path)
        failures.expect(status == 200 and body == SITE[name] and
                        headers.get("Cache-Control") == caching,
                        "%s: status %s, Cache-Control %r, not %r" % (
                            path, status, headers.get("Cache-Control"), caching))
        failures.expect(not sharing_differences(headers),
                        "%s: sharing headers %r" % (path, sharing_differences(headers)))
        again, headers, _ = server.get(path, {"If-Modified-Since": headers.get("Last-Modified")})
        failures.expect(again == 304 and headers.get("Cache-Control") == caching and
                        not sharing_differences(headers),
                        "%s asked again: status %s, headers %r" % (path, again, headers))


def wait_closed(connection):
    """Whether the server closes the connection: True when it does, False when it sends."""
    connection.settimeout(WAIT_SECONDS)
    try:
        return connection.recv(1) == b""
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


def check_idle_connections(failures, server):
    # One that sends nothing, one that stops half way through its headers.
    for what, sent in (("sends nothing", b""), ("stops in its headers", b"GET / HTTP/1.1\r\n")):
        connection = socket.create_connection(("127.0.0.1", server.port), timeout=WAIT_SECONDS)
        connection.sendall(sent)
        failures.expect(wait_closed(connection),
                        "a connection that %s was not closed" % what)
        connection.close()
    # Many at once hold no more threads than the server's connections; each is closed in
    # turn, and then a request is answered again.
    clients = [socket.create_connection(("127.0.0.1", server.port), timeout=WAIT_SECONDS)
               for _ in range(IDLE_CLIENTS)]
    most = server.threads()
    open_clients = list(clients)
    deadline = time.monotonic() + WAIT_SECONDS
    while open_clients and time.monotonic() < deadline:
        most = max(most, server.threads())
        still = []
        for client in open_clients:
            client.setblocking(False)
            try:
                if client.recv(1) == b"":
                    client.close()
                    continue
            except BlockingIOError:
                pass
            except ConnectionResetError:
                client.close()
                continue
            still.append(client)
        open_clients = still
        time.sleep(0.02)
    failures.expect(not open_clients, "%d of %d idle connections still open after %d s"
                    % (len(open_clients), IDLE_CLIENTS, WAIT_SECONDS))
    for client in open_clients:
        client.close()
    # The connections' threads, the main thread and none else.
    failures.expect(most <= CONNECTIONS + 1, "%d idle connections held %d threads, more than "
                    "%d connections and the main thread" % (IDLE_CLIENTS, most, CONNECTIONS))
    status, _, _ = server.get("/x.js")
    failures.expect(status == 200, "after the idle connections /x.js answered %s" % status)


def one_line_naming(failures, what, result, status, words):
    lines = result.stderr.splitlines()
    failures.expect(result.returncode == status and len(lines) == 1 and
                    all(word in lines[0] for word in words) and not result.stdout,
                    "%s: exit status %s, output %r, errors %r" % (
                        what, result.returncode, result.stdout, result.stderr))


def check_port_taken(failures, script, source, folder):
    with socket.socket() as taken:
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        port = str(taken.getsockname()[1])
        for what, command, cwd in (
                ("serve-web on a port taken", [script, folder, port], folder),
                ("serve-web --check-port on a port taken", [script, "--check-port", port],
                 folder),
                # Said before the web build starts: its output would come first.
                ("./run.sh web on a port taken", ["./run.sh", "web", port], source)):
            result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                    timeout=WAIT_SECONDS)
            one_line_naming(failures, what, result, 1, ["serve-web", port, "in use"])
    free = str(free_port())
    result = subprocess.run([script, "--check-port", free], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=WAIT_SECONDS)
    failures.expect(result.returncode == 0 and not result.stderr and not result.stdout,
                    "serve-web --check-port on a free port: exit status %s, errors %r"
                    % (result.returncode, result.stderr))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's folder")
    args = parser.parse_args()
    script = os.path.join(os.path.abspath(args.source), "scripts", "serve-web")
    failures = support.Checks()
    with tempfile.TemporaryDirectory(prefix="pathdemo-serve-") as scratch:
        folder = os.path.join(scratch, "site")
        for name, data in SITE.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        server = Server(script, folder, "--idle-timeout", str(IDLE_SECONDS),
                        "--connections", str(CONNECTIONS))
        try:
            for check in (check_bad_requests, check_get_bodies, check_caching,
                          check_idle_connections):
                check(failures, server)
            failures.expect(server.process.poll() is None, "the server ended:\n" +
                            server.read_log())
        finally:
            server.stop()
        check_port_taken(failures, script, args.source, folder)
    sys.exit(failures.finish())


if __name__ == "__main__":
    main()
