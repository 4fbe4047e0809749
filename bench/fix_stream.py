"""One stream of $GPRMC sentences sent to the navigator, or to gpsd, at a
chosen rate from a pseudo-terminal the benchmark writes itself, so that the
moment each sentence left the receiver is known (CLOCK_MONOTONIC, the clock
of the navigator's `done_us` in its `fix` events). Shared by
bench/gpsd_path.py, bench/side-by-side, bench/two-builds and bench/peers.

The stream is the demo route as gpssim drives it, recorded once per run
(two route seconds a fix, so that every fix has its own time read-out).
CPU is read from /proc/PID/task/*/schedstat: nanoseconds on a CPU, every
thread of the process.
"""
import glob
import os
import shutil
import socket
import statistics
import subprocess
import threading
import time
import tty

from automated_program import AutomatedProgram, ProgramError

# The region map of the demo installation: 51.62 to 52.58 N.
REGION_MAP = "C:\\KAARTEN\\REGIO.bmp"
GPSD_DEADLINE_S = 10


def now_us():
    return time.monotonic_ns() // 1000


def cpu_seconds(pid):
    """CPU time of every thread of process pid so far, in seconds."""
    total = 0
    for stat in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            with open(stat) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]


def second_of_day(hms):
    h, m, s = (int(x) for x in hms.split(":"))
    return h * 3600 + m * 60 + s


def sentence_second(sentence):
    t = sentence.split(b",")[1]
    return int(t[0:2]) * 3600 + int(t[2:4]) * 60 + int(t[4:6])


def record_stream(build, fixes, rate=None):
    """fixes $GPRMC sentences (bytes with CR LF) of the demo route from gpssim:
    two seconds of driving a fix, so that at zoom 3 the map scrolls at about
    one fix in four when they are sent at 10 a second; with rate, a receiver giving rate fixes a
    second (a tenth of a second of driving a fix at 10), from the moment the
    vehicle leaves its first stop."""
    timing = (["--rate", "%g" % rate, "--time-decimals", "2"] if rate
              else ["--rate", "1", "--speedup", "2"])
    gpssim = subprocess.Popen([os.path.join(build, "src", "gpssim"), "--demo-route"] + timing
                              + ["--unpaced", "--loop", "--wait"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        device = gpssim.stdout.readline().decode().strip()
        fd = os.open(device, os.O_RDONLY | os.O_NOCTTY)
        tty.setraw(fd)
        sentences, pending = [], b""
        deadline = time.monotonic() + 60
        while len(sentences) < fixes and time.monotonic() < deadline:
            pending += os.read(fd, 65536)
            *lines, pending = pending.split(b"\r\n")
            sentences += [line + b"\r\n" for line in lines if line.startswith(b"$GPRMC,")]
            if rate:
                while sentences and float(sentences[0].split(b",")[7]) == 0:
                    sentences.pop(0)
        os.close(fd)
    finally:
        gpssim.terminate()
        gpssim.wait()
    if len(sentences) < fixes:
        raise ProgramError("gpssim gave %d of %d sentences" % (len(sentences), fixes))
    return sentences[:fixes]


def send_paced(masters, sentences, rate, before_each=None):
    """Writes each sentence to every master at rate a second, calling
    before_each(i) before sentence i is written; the monotonic time (us)
    each one had left, by its time of day."""
    sent = {}
    start = time.monotonic() + 0.2
    for i, sentence in enumerate(sentences):
        delay = start + i / rate - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        if before_each:
            before_each(i)
        for master in masters:
            os.write(master, sentence)
        sent[sentence_second(sentence)] = now_us()
    return sent


class ReceiverLine:
    """A pseudo-terminal as the receiver's serial line: the benchmark writes
    on the master, the reader opens `device`."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.device = os.ttyname(self.slave)

    def send(self, sentences, rate):
        """Writes the sentences at rate a second; the monotonic time (us)
        each one had left, by its time of day."""
        return send_paced([self.master], sentences, rate)

    def close(self):
        os.close(self.master)
        os.close(self.slave)


class TwinLines:
    """Two receiver lines fed the same sentences at the same moments, one
    for gpsd and one for the navigator, with the CPU of both read window by
    window: what a busy machine does to one it does to the other."""

    def __init__(self, window):
        self.gpsd_line = ReceiverLine()
        self.navigator_line = ReceiverLine()
        self.device = self.navigator_line.device
        self.window = window
        self.pids = None  # (gpsd, navigator), set before sending
        self.windows = []  # (gpsd CPU s, navigator CPU s, fixes) per window

    def send(self, sentences, rate):
        marks = []  # (sentences sent, CPU of each) at each window's start

        def mark(i):
            marks.append((i, [cpu_seconds(pid) for pid in self.pids]))

        def window_starts(i):
            # A fix interval after the last sentence of the window before:
            # both have handled it.
            if i % self.window == 0:
                mark(i)

        sent = send_paced([self.gpsd_line.master, self.navigator_line.master], sentences, rate,
                          before_each=window_starts)
        time.sleep(min(0.5, 1 / rate))
        mark(len(sentences))
        for (i, before), (j, after) in zip(marks, marks[1:]):
            self.windows.append((after[0] - before[0], after[1] - before[1], j - i))
        return sent

    def close(self):
        self.gpsd_line.close()
        self.navigator_line.close()


def gpsd_program():
    return shutil.which("gpsd") or shutil.which("gpsd", path="/usr/sbin:/usr/local/sbin")


class Gpsd:
    """Debian's gpsd in the foreground on a free local port, reading device
    read-only from the start."""

    def __init__(self, device, folder):
        program = gpsd_program()
        if not program:
            raise ProgramError("gpsd is not installed (scripts/install-deps installs it)")
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        self.port = probe.getsockname()[1]
        probe.close()
        self.process = subprocess.Popen([program, "-N", "-n", "-b", "-S", str(self.port), "-F",
                                         os.path.join(folder, "gpsd.sock"), device],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + GPSD_DEADLINE_S
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise ProgramError("gpsd did not take connections on port %d" % self.port)
                time.sleep(0.05)

    @property
    def name(self):
        return "gpsd://127.0.0.1:%d" % self.port

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


class JsonWatcher:
    """One client of gpsd watching its JSON reports, as a map program would;
    counts the TPV reports."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=GPSD_DEADLINE_S)
        self.socket.sendall(b'?WATCH={"enable":true,"json":true};\n')
        # gpsd is silent until the receiver speaks, which may be long after
        # the watch began: the reader waits without a deadline.
        self.socket.settimeout(None)
        self.tpv = 0
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        pending = b""
        try:
            while True:
                chunk = self.socket.recv(65536)
                if not chunk:
                    return
                pending += chunk
                *lines, pending = pending.split(b"\n")
                self.tpv += sum(b'"class":"TPV"' in line and b'"lat"' in line for line in lines)
        except OSError:
            return

    def close(self):
        try:
            self.socket.shutdown(socket.SHUT_RDWR)  # wakes the reader
        except OSError:
            pass  # gpsd has closed it already
        self.thread.join()
        self.socket.close()


def install(build, prefix):
    """The demo installation in English, GMT offset 0 (the read-outs show
    the sentences' UTC times), routes saved, sound on."""
    subprocess.run([os.path.join(build, "src", "trakon-install"), prefix, "--language", "en", "--bin",
                    os.path.join(build, "src"), "--demo", "--gmt-offset", "0"],
                   check=True, stdout=subprocess.DEVNULL)


def link_com1(prefix, target):
    folder = os.path.join(prefix, "dosdevices")
    os.makedirs(folder, exist_ok=True)
    link = os.path.join(folder, "com1")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(target, link)


class Navigator:
    """orbelin on the installation at prefix with a map (DOS path, the region
    map unless told) loaded at zoom level zoom, moving map on, sound on or
    off; offscreen, or shown on an X display such as ":90"."""

    def __init__(self, build, prefix, zoom, sound, map_path=REGION_MAP, display=None):
        self.program = AutomatedProgram(os.path.join(build, "src", "orbelin"), prefix,
                                        qpa="xcb" if display else "offscreen",
                                        env={"DISPLAY": display} if display else None,
                                        cwd=os.path.join(prefix, "drive_c", "TRAKON"))
        self.events = []  # of the journal, since the drive began
        try:
            self._prepare(map_path, zoom, sound)
        except BaseException:
            self.program.stop()
            raise

    def vars(self):
        return self.program.ask("state")["vars"]

    def _shows(self, map_path):
        # Loading a map leaves MapPath on the map's own prompt (its name with
        # .WAV): the name without its extension tells the map.
        v = self.vars()
        return v.get("MapLoaded") and v.get("MapPath", "")[:-4].upper() == map_path[:-4].upper()

    def _prepare(self, map_path, zoom, sound):
        p = self.program
        p.wait_until(lambda: p.ask("state")["widgets"].get("Navig1", {}).get("visible"), "main window")
        p.ask("file " + map_path)
        p.ask("click Command2")
        p.wait_until(lambda: self._shows(map_path), "map " + map_path, pause=0.05)
        for level in range(1, zoom + 1):
            p.ask("click ZoomI")
            p.wait_until(lambda: self.vars().get("ZoomLevel") == level, "zoom level %d" % level, pause=0.05)
        wanted = "1" if sound else "0"
        if self.vars().get("SoundOn") != wanted:
            p.ask("key G")
            p.wait_until(lambda: self.vars().get("SoundOn") == wanted, "sound " + wanted, pause=0.05)
        p.ask("events")  # the journal from here on

    def take(self, kind):
        """The journal's events of a kind so far (asking the port for news)."""
        self.events.extend(self.program.ask("events")["events"])
        return [e for e in self.events if e["type"] == kind]

    def start_navigation(self):
        """NAV; returns once the serial port is open. The journal kept from
        here on is this drive's."""
        self.events = []
        self.program.ask("click Navig1")
        self.program.wait_until(lambda: any(e.get("action") == "open" for e in self.take("serial")),
                                "port open", pause=0.05)

    def cpu_seconds(self):
        return cpu_seconds(self.program.process.pid)

    def catch_up(self, fixes, cpu_before):
        """Waits (10 s at most) until the journal holds fixes fixes; the CPU
        seconds since cpu_before once it does. A navigator that has kept up is
        not asked: answering the benchmark is no part of a fix. One that has
        fallen behind is asked again, and its figure then includes the asking."""
        cpu = self.cpu_seconds() - cpu_before
        deadline = time.monotonic() + 10
        while len(self.take("fix")) < fixes and time.monotonic() < deadline:
            time.sleep(0.1)
            cpu = self.cpu_seconds() - cpu_before
        return cpu

    def finish_navigation(self, sent):
        """NAV again, to stop; per fix (us): from leaving the receiver (sent,
        by time of day) to the end of the per-fix steps, and the program's own
        per-fix time; fixes taken."""
        p = self.program
        p.ask("click Navig1")
        p.wait_until(lambda: not self.vars().get("NavigationActive"), "navigation stopped", pause=0.05)
        fixes = self.take("fix")
        through, own = [], []
        for fix in fixes:
            left = sent.get(second_of_day(fix["readouts"]["Tijds"]))
            if left is not None:
                through.append(fix["done_us"] - left)
                own.append(fix["us"])
        return through, own, len(fixes)

    def navigate(self, line, sentences, rate):
        """NAV, then the sentences at rate; per fix (us): from leaving the
        receiver to the end of the per-fix steps, and the program's own
        per-fix time; CPU seconds over the stream; fixes taken."""
        self.start_navigation()
        cpu_before = self.cpu_seconds()
        sent = line.send(sentences, rate)
        # The CPU is read before the journal is handed over.
        time.sleep(0.5)
        cpu = self.catch_up(len(sentences), cpu_before)
        through, own, taken = self.finish_navigation(sent)
        return through, own, cpu, taken

    def close(self):
        self.program.stop()


def gpsd_cpu_per_fix(line, sentences, rate, folder):
    """gpsd on line with one JSON watcher: CPU seconds per fix over the stream."""
    gpsd = Gpsd(line.device, folder)
    try:
        watcher = JsonWatcher(gpsd.port)
        time.sleep(0.5)  # the watch is set up
        before = cpu_seconds(gpsd.process.pid)
        line.send(sentences, rate)
        deadline = time.monotonic() + 5
        while watcher.tpv < len(sentences) and time.monotonic() < deadline:
            time.sleep(0.05)
        cpu = cpu_seconds(gpsd.process.pid) - before
        reports = watcher.tpv
        watcher.close()
    finally:
        gpsd.stop()
    return cpu / len(sentences), reports


def summary(values_us):
    return statistics.median(values_us) / 1000, percentile(values_us, 99) / 1000
