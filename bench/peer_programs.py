"""The peers of bench/peers as a benchmark runs them: an X server of their
own (Xvfb), FoxtrotGPS on offline map tiles and Navit on a vector map, both
made here from the stream's own positions so that nothing is downloaded, and
each reading its own gpsd.

    with XServer() as x:
        peer = FoxtrotGps(folder, x.display, gpsd.port, positions, WINDOW)
        ...
        peer.stop()

Positions are (latitude, longitude) in degrees, north and east positive.
"""
import itertools
import math
import os
import struct
import subprocess
import time
import zlib

from automated_program import ProgramError

SCREEN = (1280, 1024)
# The navigator's window on SCREEN (maximised, no window manager): the peers'
# window unless they keep the size they ship with.
WINDOW = (1280, 996)
START_DEADLINE_S = 20
TILE = 256
# What a tile shows, in world pixels of its zoom level: a street every
# STREET_PITCH pixels each way, a main road every MAIN_PITCH; one block in
# PARK_EVERY is a park.
STREET_PITCH, STREET_WIDTH = 96, 6
MAIN_PITCH, MAIN_WIDTH = 768, 10
PARK_EVERY = 7
GROUND, STREET, MAIN_ROAD, PARK = b"\xf2\xef\xe9", b"\xff\xff\xff", b"\xfc\xd6\xa4", b"\xc8\xfa\xcc"


def sentence_position(sentence):
    """(latitude, longitude) of a $GPRMC sentence (bytes)."""
    f = sentence.split(b",")
    latitude = int(f[3][:2]) + float(f[3][2:]) / 60
    longitude = int(f[5][:3]) + float(f[5][3:]) / 60
    return (-latitude if f[4] == b"S" else latitude, -longitude if f[6] == b"W" else longitude)


def peak_memory_mb(pid):
    """The most resident memory process pid has had (VmHWM), in MB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def wait_for(ready, what, process, seconds=START_DEADLINE_S):
    deadline = time.monotonic() + seconds
    while not ready():
        if process.poll() is not None:
            raise ProgramError("no %s: the program ended (exit code %d)" % (what, process.returncode))
        if time.monotonic() > deadline:
            raise ProgramError("no %s within %d s" % (what, seconds))
        time.sleep(0.05)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XServer:
    """Xvfb on the first free display from :90, the screen SCREEN, 24 bits."""

    def __init__(self):
        number = 90
        while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            number += 1
        self.display = ":%d" % number
        self.process = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "%dx%dx24" % SCREEN,
                                         "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists("/tmp/.X11-unix/X%d" % number), "Xvfb on " + self.display, self.process)

    def stop(self):
        stop(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def world_pixel(position, zoom):
    """Web Mercator pixel (x, y) of a position at a tile zoom level."""
    latitude, longitude = position
    size = TILE << zoom
    x = (longitude + 180) / 360 * size
    sine = math.sin(math.radians(latitude))
    y = (0.5 - math.log((1 + sine) / (1 - sine)) / (4 * math.pi)) * size
    return x, y


def _bands(start, pitch, width):
    """(first, end) of the bands of width every pitch pixels from 0 that
    reach into the TILE pixels from start."""
    first = start // pitch * pitch
    return [(b, b + width) for b in range(first, start + TILE, pitch) if b + width > start]


def _in_bands(value, bands):
    return any(a <= value < b for a, b in bands)


def _tile_row(x0, y, vertical_streets, vertical_mains):
    """One row of pixels (RGB bytes) of the tile whose left world pixel is x0."""
    main_row = y % MAIN_PITCH < MAIN_WIDTH
    if main_row or y % STREET_PITCH < STREET_WIDTH:
        colour = MAIN_ROAD if main_row else STREET
        row = bytearray(colour * TILE)
        for a, b in vertical_mains:
            lo, hi = max(a, x0) - x0, min(b, x0 + TILE) - x0
            row[3 * lo:3 * hi] = MAIN_ROAD * (hi - lo)
        return bytes(row)
    block_row = y // STREET_PITCH
    row = bytearray()
    x = x0
    while x < x0 + TILE:
        if _in_bands(x, vertical_mains):
            colour, end = MAIN_ROAD, next(b for a, b in vertical_mains if a <= x < b)
        elif _in_bands(x, vertical_streets):
            colour, end = STREET, next(b for a, b in vertical_streets if a <= x < b)
        else:
            block = x // STREET_PITCH
            colour = PARK if (block * 31 + block_row * 17) % PARK_EVERY == 0 else GROUND
            end = (block + 1) * STREET_PITCH
        end = min(end, x0 + TILE)
        row += colour * (end - x)
        x = end
    return bytes(row)


def _png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def write_tiles(folder, zoom, positions, margin):
    """Map tiles folder/zoom/x/y.png of a street grid at zoom level zoom,
    covering the positions and margin tiles round them."""
    pixels = [world_pixel(p, zoom) for p in positions]
    xs = range(int(min(x for x, _ in pixels)) // TILE - margin, int(max(x for x, _ in pixels)) // TILE + margin + 1)
    ys = range(int(min(y for _, y in pixels)) // TILE - margin, int(max(y for _, y in pixels)) // TILE + margin + 1)
    for tx in xs:
        os.makedirs(os.path.join(folder, str(zoom), str(tx)), exist_ok=True)
        x0 = tx * TILE
        streets, mains = _bands(x0, STREET_PITCH, STREET_WIDTH), _bands(x0, MAIN_PITCH, MAIN_WIDTH)
        for ty in ys:
            rows = [_tile_row(x0, ty * TILE + r, streets, mains) for r in range(TILE)]
            with open(os.path.join(folder, str(zoom), str(tx), "%d.png" % ty), "wb") as f:
                f.write(_png(TILE, TILE, rows))


# The vector map's street grid, in degrees: about 170 m each way at 52 N;
# a secondary road every MAIN_EVERY streets, a way every WAY_BLOCKS blocks.
GRID_LATITUDE, GRID_LONGITUDE, MAIN_EVERY, WAY_BLOCKS = 0.0015, 0.0025, 8, 10
# Round the positions, more than the farthest corner of a 1280 x 996 view
# at about 10 m a pixel, so that a view turned to the course is full of streets.
MARGIN_LATITUDE, MARGIN_LONGITUDE = 0.1, 0.16


def write_osm(path, positions):
    """An OpenStreetMap file of a street grid round the positions, with the
    road the positions drive along, named streets and parks."""
    south = min(p[0] for p in positions) - MARGIN_LATITUDE
    west = min(p[1] for p in positions) - MARGIN_LONGITUDE
    rows = int((max(p[0] for p in positions) + MARGIN_LATITUDE - south) / GRID_LATITUDE) + 1
    columns = int((max(p[1] for p in positions) + MARGIN_LONGITUDE - west) / GRID_LONGITUDE) + 1
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<osm version="0.6" generator="bench">']

    def node_id(row, column):
        return 1 + row * columns + column

    for row in range(rows):
        for column in range(columns):
            lines.append('<node id="%d" version="1" lat="%.7f" lon="%.7f"/>'
                         % (node_id(row, column), south + row * GRID_LATITUDE, west + column * GRID_LONGITUDE))
    route_nodes = []
    for i, (latitude, longitude) in enumerate(positions):
        if not route_nodes or route_nodes[-1][1:] != (latitude, longitude):
            route_nodes.append((rows * columns + 1 + i, latitude, longitude))
    lines += ['<node id="%d" version="1" lat="%.7f" lon="%.7f"/>' % n for n in route_nodes]
    way_ids = itertools.count(1)

    def add_way(nodes, tags):
        lines.append('<way id="%d" version="1">' % next(way_ids))
        lines.extend('<nd ref="%d"/>' % n for n in nodes)
        lines.extend('<tag k="%s" v="%s"/>' % tag for tag in tags)
        lines.append('</way>')

    def street_tags(number, kind):
        main = number % MAIN_EVERY == 0
        return [("highway", "secondary" if main else "residential"),
                ("name", "%s %d" % ("Main " + kind if main else kind, number))]

    for row in range(rows):
        for start in range(0, columns - 1, WAY_BLOCKS):
            add_way([node_id(row, c) for c in range(start, min(columns, start + WAY_BLOCKS + 1))],
                    street_tags(row, "Street"))
    for column in range(columns):
        for start in range(0, rows - 1, WAY_BLOCKS):
            add_way([node_id(r, column) for r in range(start, min(rows, start + WAY_BLOCKS + 1))],
                    street_tags(column, "Avenue"))
    for row in range(rows - 1):
        for column in range(columns - 1):
            if (column * 31 + row * 17) % PARK_EVERY == 0:
                add_way([node_id(row, column), node_id(row, column + 1), node_id(row + 1, column + 1),
                         node_id(row + 1, column), node_id(row, column)], [("leisure", "park")])
    add_way([n for n, _, _ in route_nodes], [("highway", "primary"), ("name", "Route")])
    lines.append('</osm>')
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def edited(path, edits):
    """The text of file path with each (shipped, ours) of edits made once."""
    with open(path) as f:
        text = f.read()
    for shipped, ours in edits:
        if shipped not in text:
            raise ProgramError("%s has no %s to change" % (path, shipped))
        text = text.replace(shipped, ours, 1)
    return text


def gpsd_clients(port):
    """Connections gpsd on port has taken and still holds."""
    count = 0
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for row in f.readlines()[1:]:
                local, state = row.split()[1], row.split()[3]
                count += state == "01" and int(local.rsplit(":", 1)[1], 16) == port
    return count


class Peer:
    """A peer program of the benchmark on display, reading the gpsd on
    gpsd_port, with its own home folder; running once its gpsd has its
    client."""

    def __init__(self, command, home, display, gpsd_port, env=None):
        environment = dict(os.environ, HOME=home, DISPLAY=display)
        environment.update(env or {})
        self.name = os.path.basename(command[0])
        self.process = subprocess.Popen(command, env=environment, cwd=home, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: gpsd_clients(gpsd_port) > 0, "%s connected to gpsd" % self.name, self.process)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        stop(self.process)


FOXTROT_ZOOM = 13


FOXTROT_GUI = "/usr/share/foxtrotgps/foxtrotgps.glade"


class FoxtrotGps(Peer):
    """FoxtrotGPS as it starts for a new user, but on tiles of our own at
    zoom level FOXTROT_ZOOM round the positions, with downloading off; its
    window of size window (width, height) or, without, the size it ships with."""

    def __init__(self, folder, display, gpsd_port, positions, window=None):
        home = os.path.join(folder, "home")
        settings = os.path.join(home, ".config", "glib-2.0", "settings")
        os.makedirs(settings, exist_ok=True)
        # Its first tile repository keeps its tiles in ~/Maps/OSM.
        write_tiles(os.path.join(home, "Maps", "OSM"), FOXTROT_ZOOM, positions, margin=4)
        x, y = world_pixel(positions[0], FOXTROT_ZOOM)
        with open(os.path.join(settings, "keyfile"), "w") as f:
            f.write("[org/foxtrotgps]\ngpsd-host='127.0.0.1'\ngpsd-port='%d'\nglobal-zoom=%d\n"
                    "global-x=%d\nglobal-y=%d\nauto-download=false\n"
                    % (gpsd_port, FOXTROT_ZOOM, x - WINDOW[0] // 2, y - WINDOW[1] // 2))
        command = ["foxtrotgps"]
        if window:
            # Its main window's size is the first one its interface file gives.
            gui = os.path.join(folder, os.path.basename(FOXTROT_GUI))
            with open(gui, "w") as f:
                f.write(edited(FOXTROT_GUI, [('<property name="default_width">700</property>',
                                              '<property name="default_width">%d</property>' % window[0]),
                                             ('<property name="default_height">480</property>',
                                              '<property name="default_height">%d</property>' % window[1])]))
            command.append("--gui=" + gui)
        super().__init__(command, home, display, gpsd_port,
                         {"XDG_CONFIG_HOME": os.path.join(home, ".config"), "GSETTINGS_BACKEND": "keyfile"})


NAVIT_CONFIG = "/etc/navit/navit.xml"
NAVIT_CAR_LAYOUT = "/usr/share/navit/navit_layout_car.xml"


class Navit(Peer):
    """Navit with its shipped configuration, at its shipped scale (about 10
    m a pixel here), following its gpsd vehicle over a vector map that
    maptool makes of write_osm's street grid; always in its day layout,
    which otherwise turns to the night one by the sentences' time; its
    window of size window (width, height) or, without, the size it ships with."""

    def __init__(self, folder, display, gpsd_port, positions, window=None):
        home = os.path.join(folder, "home")
        user_data = os.path.join(home, ".navit")
        os.makedirs(user_data, exist_ok=True)
        osm, binfile = os.path.join(folder, "streets.osm"), os.path.join(folder, "streets.bin")
        write_osm(osm, positions)
        made = subprocess.run(["maptool", "-i", osm, binfile], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        if made.returncode != 0:
            raise ProgramError("maptool failed: " + made.stderr[-500:])
        # A layout of the user's own folder stands before the shipped one of that name.
        with open(os.path.join(user_data, os.path.basename(NAVIT_CAR_LAYOUT)), "w") as f:
            f.write(edited(NAVIT_CAR_LAYOUT, [(' nightlayout="Car-dark"', "")]))
        latitude, longitude = positions[0]
        edits = [('center="11.5666 48.1333"', 'center="%.6f %.6f"' % (longitude, latitude)),
                 ('source="gpsd://localhost"', 'source="gpsd://127.0.0.1:%d" follow="1"' % gpsd_port),
                 ('<xi:include href="$NAVIT_SHAREDIR/maps/*.xml"/>',
                  '<map type="binfile" enabled="yes" data="%s"/>' % binfile)]
        if window:
            edits.append(('<graphics type="gtk_drawing_area"/>',
                          '<graphics type="gtk_drawing_area" w="%d" h="%d"/>' % window))
        path = os.path.join(user_data, "navit.xml")
        with open(path, "w") as f:
            f.write(edited(NAVIT_CONFIG, edits))
        super().__init__(["navit", path], home, display, gpsd_port)
