"""A real SMTP server for the mail tests, on a free loopback port.

Prints the port on the first line of standard output, then serves until it is terminated.
Every accepted message is written to RECORD/message-N.eml exactly as received (after the
transport's dot-unstuffing), with RECORD/message-N.json describing its envelope and session.
"""
import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Recorder:
    def __init__(self, directory, rcpt_reply):
        self.directory = directory
        self.rcpt_reply = rcpt_reply
        self.count = 0

    def note(self, line):
        with open(os.path.join(self.directory, "commands.log"), "a") as log:
            log.write(line + "\n")

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        self.note("RCPT " + address)
        if self.rcpt_reply:
            return self.rcpt_reply
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.directory, "message-%d" % self.count)
        with open(base + ".eml.part", "wb") as out:
            out.write(envelope.original_content)
        with open(base + ".json.part", "w") as out:
            json.dump({
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "ehlo": session.host_name,
                "tls": session.ssl is not None,
                "login": session.auth_data if session.authenticated else None,
            }, out)
        os.rename(base + ".eml.part", base + ".eml")
        os.rename(base + ".json.part", base + ".json")
        return "250 Message accepted"


class InjectingSMTP(SMTP):
    """Writes INJECTION in plaintext right behind its "220" to STARTTLS, in the same write, as a
    machine in the middle would: bytes that must not count once the connection is encrypted."""

    def __init__(self, *args, injection, **kwargs):
        super().__init__(*args, **kwargs)
        self.injection = injection.encode("ascii")

    async def push(self, status):
        if status == "220 Ready to start TLS":
            self._writer.write(status.encode("ascii") + b"\r\n" + self.injection)
            await self._writer.drain()
            return
        await super().push(status)


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        return AuthResult(success=ok, auth_data=user if ok else None)
    return authenticate


async def split_replies(reader, writer):
    """A minimal server whose every reply arrives in two pieces, 300 ms apart."""
    async def reply(text):
        writer.write(text[:2].encode())
        await writer.drain()
        await asyncio.sleep(0.3)
        writer.write(text[2:].encode())
        await writer.drain()

    await reply("220 split.example ready\r\n")
    in_data = False
    while line := await reader.readline():
        if in_data:
            if line == b".\r\n":
                in_data = False
                await reply("250 queued\r\n")
            continue
        command = line[:4].upper()
        if command == b"DATA":
            in_data = True
            await reply("354 go ahead\r\n")
        elif command == b"QUIT":
            await reply("221 bye\r\n")
            break
        else:
            await reply("250 ok\r\n")
    writer.close()


def endless_line(directory):
    """A hostile server: greets with "220 " and then sends bytes with no line end until the
    client hangs up, 64 MiB are out or 20 seconds have passed. It notes in commands.log how
    the connection ended and how much was sent."""
    async def serve_one(reader, writer):
        loop = asyncio.get_running_loop()
        deadline = loop.time() + 20
        chunk = b"x" * 65536
        sent = 0
        ending = "LIMIT REACHED"
        try:
            writer.write(b"220 ")
            while sent < (64 << 20) and loop.time() < deadline:
                writer.write(chunk)
                await writer.drain()
                sent += len(chunk)
        except (ConnectionError, OSError):
            ending = "CLIENT HUNG UP"
        with open(os.path.join(directory, "commands.log"), "a") as log:
            log.write("%s after %d bytes\n" % (ending, sent))
        writer.close()
    return serve_one


async def serve(args):
    loop = asyncio.get_running_loop()
    if args.split:
        server = await asyncio.start_server(split_replies, "127.0.0.1", 0)
    elif args.endless_line:
        server = await asyncio.start_server(endless_line(args.record), "127.0.0.1", 0)
    elif args.silent:
        async def never_answer(reader, writer):
            await asyncio.sleep(3600)
        server = await asyncio.start_server(never_answer, "127.0.0.1", 0)
    else:
        recorder = Recorder(args.record, args.rcpt_reply)
        options = {"hostname": "testserver.localdomain"}
        if args.cert:
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(args.cert, args.key)
            options["tls_context"] = context
        if args.auth:
            user, password = args.auth.split(":", 1)
            options["authenticator"] = make_authenticator(user, password)
            options["auth_require_tls"] = not args.auth_over_plain
            options["auth_required"] = True
        if args.starttls_injection:
            options["injection"] = args.starttls_injection
            factory = InjectingSMTP
        else:
            factory = SMTP
        server = await loop.create_server(lambda: factory(recorder, **options), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--auth", help="user:password accepted by AUTH LOGIN")
    parser.add_argument("--auth-over-plain", action="store_true")
    parser.add_argument("--rcpt-reply", help="the reply to every RCPT TO, such as a 451")
    parser.add_argument("--silent", action="store_true", help="accept and never answer")
    parser.add_argument("--split", action="store_true", help="send every reply in two pieces")
    parser.add_argument("--starttls-injection",
                        help="plaintext sent right behind the reply to STARTTLS")
    parser.add_argument("--endless-line", action="store_true",
                        help="greet with '220 ' and never end the line")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    sys.exit(main())
