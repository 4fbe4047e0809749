"""One of our programs started for a benchmark under automation (AUTOMATION.md)
on a prefix of the caller's, and driven through its automation port: one
command a line out, one JSON reply a line back. Every wait has a deadline;
when it passes, ProgramError says what did not happen.

    with AutomatedProgram(program, prefix, qpa="offscreen") as p:
        p.wait_until(lambda: p.ask("state")["widgets"].get("Form1"), "the window")
"""
import json
import os
import socket
import subprocess
import time

# Long enough for a loaded machine; a reply normally takes microseconds.
DEADLINE_S = 20


class ProgramError(RuntimeError):
    pass


class AutomatedProgram:
    def __init__(self, program, prefix, qpa="offscreen", env=None, cwd=None):
        """Starts program with the automation socket a.sock in prefix, silent
        audio and the Qt platform qpa, in the folder cwd (default: ours);
        connects once the port answers."""
        self.name = os.path.basename(program)
        self.socket_path = os.path.join(prefix, "a.sock")
        environment = dict(os.environ, TRAKON_PREFIX=prefix, TRAKON_AUTOMATION=self.socket_path,
                           TRAKON_AUDIO="silent", QT_QPA_PLATFORM=qpa)
        environment.update(env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], env=environment, stderr=subprocess.DEVNULL, cwd=cwd)
        try:
            self.socket = self._connect()
        except BaseException:
            self.stop()
            raise
        self.lines = self.socket.makefile("rw")

    def _connect(self):
        deadline = time.monotonic() + DEADLINE_S
        while True:
            if self.process.poll() is not None:
                raise ProgramError("%s ended (exit code %d) before its automation port answered"
                                   % (self.name, self.process.returncode))
            if time.monotonic() > deadline:
                raise ProgramError("%s: no automation port at %s after %d s"
                                   % (self.name, self.socket_path, DEADLINE_S))
            connection = socket.socket(socket.AF_UNIX)
            try:
                connection.connect(self.socket_path)
                connection.settimeout(DEADLINE_S)
                return connection
            except OSError:
                connection.close()
                time.sleep(0.002)

    def ask(self, command):
        """The reply to one command (a dict)."""
        try:
            self.lines.write(command + "\n")
            self.lines.flush()
            line = self.lines.readline()
        except socket.timeout:
            raise ProgramError("%s: no reply to %r within %d s" % (self.name, command, DEADLINE_S)) from None
        if not line:
            raise ProgramError("%s closed its port; no reply to %r" % (self.name, command))
        return json.loads(line)

    def wait_until(self, ready, what, seconds=DEADLINE_S, pause=0):
        """Asks ready() until it gives something true and returns that; fails
        naming what when seconds pass first."""
        deadline = time.monotonic() + seconds
        while True:
            result = ready()
            if result:
                return result
            if time.monotonic() > deadline:
                raise ProgramError("%s: no %s within %d s" % (self.name, what, seconds))
            time.sleep(pause)

    def wait_for_exit(self, seconds=DEADLINE_S):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise ProgramError("%s did not end within %d s" % (self.name, seconds)) from None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
