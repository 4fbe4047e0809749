"""One stream of $GPRMC sentences sent to the navigator, or to gpsd, at a
chosen rate from a pseudo-terminal the benchmark writes itself, so that the
moment each sentence left the receiver is known (CLOCK_MONOTONIC, the clock
of the navigator's `done_us` in its `fix` events). Shared by
bench/gpsd_path.py and bench/side-by-side.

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
REGION_TOP = 52.58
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
    """orbelin on the installation at prefix with the region map loaded at
    zoom level zoom, moving map on, sound on or off."""

    def __init__(self, build, prefix, zoom, sound):
        self.program = AutomatedProgram(os.path.join(build, "src", "orbelin"), prefix,
                                        cwd=os.path.join(prefix, "drive_c", "TRAKON"))
        try:
            self._prepare(zoom, sound)
        except BaseException:
            self.program.stop()
            raise

    def vars(self):
        return self.program.ask("state")["vars"]

    def _prepare(self, zoom, sound):
        p = self.program
        p.wait_until(lambda: p.ask("state")["widgets"].get("Navig1", {}).get("visible"), "main window")
        p.ask("file " + REGION_MAP)
        p.ask("click Command2")
        p.wait_until(lambda: self.vars().get("MapTop") == REGION_TOP, "region map", pause=0.05)
        for level in range(1, zoom + 1):
            p.ask("click ZoomI")
            p.wait_until(lambda: self.vars().get("ZoomLevel") == level, "zoom level %d" % level, pause=0.05)
        wanted = "1" if sound else "0"
        if self.vars().get("SoundOn") != wanted:
            p.ask("key G")
            p.wait_until(lambda: self.vars().get("SoundOn") == wanted, "sound " + wanted, pause=0.05)
        p.ask("events")  # the journal from here on

    def navigate(self, line, sentences, rate):
        """NAV, then the sentences at rate; per fix (us): from leaving the
        receiver to the end of the per-fix steps, and the program's own
        per-fix time; CPU seconds over the stream; fixes taken."""
        p = self.program
        events = []

        def take(kind):
            events.extend(p.ask("events")["events"])
            return [e for e in events if e["type"] == kind]

        p.ask("click Navig1")
        p.wait_until(lambda: any(e.get("action") == "open" for e in take("serial")), "port open", pause=0.05)
        cpu_before = cpu_seconds(p.process.pid)
        sent = line.send(sentences, rate)
        # Nothing is asked of the port while the sentences flow, and the CPU
        # is read before the journal is handed over: answering the benchmark
        # is no part of a fix. Only a navigator that has fallen behind is
        # asked again, and its figure then includes the asking.
        time.sleep(0.5)
        cpu = cpu_seconds(p.process.pid) - cpu_before
        deadline = time.monotonic() + 10
        while len(take("fix")) < len(sentences) and time.monotonic() < deadline:
            time.sleep(0.1)
            cpu = cpu_seconds(p.process.pid) - cpu_before
        p.ask("click Navig1")
        p.wait_until(lambda: not self.vars().get("NavigationActive"), "navigation stopped", pause=0.05)
        fixes = take("fix")
        through, own = [], []
        for fix in fixes:
            left = sent.get(second_of_day(fix["readouts"]["Tijds"]))
            if left is not None:
                through.append(fix["done_us"] - left)
                own.append(fix["us"])
        return through, own, cpu, len(fixes)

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
