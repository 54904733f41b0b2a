#!/usr/bin/python3
"""A local SMTP sink for tests: takes every mail and keeps it as a file.

smtp_sink.py --folder DIR [--port N] [--stall rcpt|data] [--stall-seconds S]
             [--tls-cert FILE --tls-key FILE] [--login]

Listens on 127.0.0.1 (port 0 takes a free port) and prints "SMTP sink listening on PORT" once it
listens. Each mail taken is written to DIR as "<n>.eml" (the envelope's recipients on the first
line as "RCPT: a, b", then the message as received). With --stall it waits S seconds before it
answers the recipient (rcpt) or the end of the message (data), after writing "stalled-<what>"
into DIR, so that a test can kill the sender at that moment. With a certificate and key it
offers STARTTLS and refuses mail sent without it; each mail's file then tells "TLS: yes" or
"TLS: no" on its second line. With --login it offers AUTH (PLAIN and LOGIN) also on a plain
connection, as a careless relay would, takes any login and writes each one it receives to
DIR/logins as "USER tls=yes|no" (a sender that must not send its login in the clear shows there).
Ends on SIGTERM.
"""
import argparse
import asyncio
import os
import signal
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Sink:
    def __init__(self, folder, stall, stall_seconds, tls):
        self.tls = tls
        self.folder = folder
        self.stall = stall
        self.stall_seconds = stall_seconds
        self.count = 0

    async def _stall_at(self, what):
        if self.stall == what:
            path = os.path.join(self.folder, "stalled-" + what)
            with open(path, "a") as marker:
                marker.write("stalled\n")
            await asyncio.sleep(self.stall_seconds)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        await self._stall_at("rcpt")
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        # The message is written before the stall: a relay that has read the final "." may
        # deliver it even when the sender never hears its answer.
        self.count += 1
        name = os.path.join(self.folder, "%d.eml" % self.count)
        temporary = name + ".part"
        with open(temporary, "wb") as out:
            out.write(("RCPT: " + ", ".join(envelope.rcpt_tos) + "\r\n").encode())
            if self.tls:
                out.write(("TLS: " + ("yes" if session.ssl else "no") + "\r\n").encode())
            out.write(envelope.original_content or envelope.content)
        os.rename(temporary, name)
        await self._stall_at("data")
        return "250 Message accepted for delivery"


class LoginRecorder:
    def __init__(self, folder):
        self.path = os.path.join(folder, "logins")

    def __call__(self, server, session, envelope, mechanism, auth_data):
        user = getattr(auth_data, "login", b"")
        if isinstance(user, bytes):
            user = user.decode(errors="replace")
        with open(self.path, "a") as out:
            out.write("%s tls=%s\n" % (user, "yes" if session.ssl else "no"))
        return AuthResult(success=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--stall", choices=["rcpt", "data"])
    parser.add_argument("--stall-seconds", type=float, default=30)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    parser.add_argument("--login", action="store_true")
    options = parser.parse_args()
    os.makedirs(options.folder, exist_ok=True)

    port = options.port
    if port == 0:
        import socket
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
    extra = {}
    if options.tls_cert:
        import ssl
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.tls_cert, options.tls_key)
        extra = {"tls_context": context, "require_starttls": True}
    if options.login:
        extra.update({"authenticator": LoginRecorder(options.folder), "auth_require_tls": False})
    controller = Controller(Sink(options.folder, options.stall, options.stall_seconds, bool(options.tls_cert)),
                            hostname="127.0.0.1", port=port, decode_data=False, **extra)
    controller.start()
    print("SMTP sink listening on %d" % port, flush=True)
    stop = asyncio.new_event_loop()
    signal.signal(signal.SIGTERM, lambda *_: stop.call_soon_threadsafe(stop.stop))
    signal.signal(signal.SIGINT, lambda *_: stop.call_soon_threadsafe(stop.stop))
    stop.run_forever()
    controller.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
