#!/usr/bin/env python3
"""What the journey asks of the desktop and of the local database, with or without a window manager.

  desktop.py close WINDOW   asks the window to close, as its close button would (WM_DELETE_WINDOW)
  desktop.py maximised WINDOW  succeeds when the window manager shows the window maximised
  desktop.py restore WINDOW    asks the window manager to restore a maximised window, as its button would
  desktop.py maximise WINDOW   asks the window manager to maximise the window, as its button would
  desktop.py fits WINDOW    succeeds when the window, with the frame that the window manager gave it, lies within
                            the screen's free area (_NET_WORKAREA), or within the screen when there is none
  desktop.py fills WINDOW   succeeds when the window with its frame covers that area exactly
  desktop.py bottles FILE   prints the number of bottles in a local database, 0 while it has none
  desktop.py intact FILE    succeeds when SQLite finds the database sound
  desktop.py foreign FILE   writes another program's database
  desktop.py managed        succeeds when a window manager has taken the screen
"""

import ctypes
import os
import pathlib
import sqlite3
import sys

CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
SUBSTRUCTURE_REDIRECT_AND_NOTIFY = (1 << 20) | (1 << 19)
NET_WM_STATE_REMOVE = 0
NET_WM_STATE_ADD = 1
SOURCE_PAGER = 2
ANY_PROPERTY_TYPE = 0
SUCCESS = 0


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("message", ClientMessageEvent), ("size", ctypes.c_long * 24)]


def open_display():
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(Event)]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                        ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("desktop.py: the display %s does not answer" % os.environ.get("DISPLAY", "(none)"))
    return xlib, display


def managed():
    """Whether the root window names the window of a window manager (_NET_SUPPORTING_WM_CHECK)."""
    xlib, display = open_display()
    kind, size, count, left, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), \
        ctypes.c_void_p()
    found = xlib.XGetWindowProperty(display, xlib.XDefaultRootWindow(display),
                                    xlib.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                    ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                    ctypes.byref(left), ctypes.byref(data)) == SUCCESS and count.value > 0
    if data:
        xlib.XFree(data)
    xlib.XCloseDisplay(display)
    return found


def maximised_atoms(xlib, display):
    return [xlib.XInternAtom(display, name, False)
            for name in (b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_MAXIMIZED_HORZ")]


def longs(xlib, display, window, name):
    """The values of a window's property of 32-bit items (atoms, cardinals), an empty list when it has none."""
    kind, size, count, left, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), \
        ctypes.c_void_p()
    values = []
    if xlib.XGetWindowProperty(display, window, xlib.XInternAtom(display, name, False), 0, 64, False,
                               ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                               ctypes.byref(left), ctypes.byref(data)) == SUCCESS and data:
        values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
    if data:
        xlib.XFree(data)
    return values


def maximised(window):
    """Whether the window's _NET_WM_STATE holds both maximised states."""
    xlib, display = open_display()
    states = longs(xlib, display, window, b"_NET_WM_STATE")
    found = all(atom in states for atom in maximised_atoms(xlib, display))
    xlib.XCloseDisplay(display)
    return found


def frame_and_area(window):
    """The window with its frame, and the free area of the screen, each as left, top, right and bottom."""
    xlib, display = open_display()
    xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                           ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                           ctypes.POINTER(ctypes.c_ulong)]
    xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
        [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    root = xlib.XDefaultRootWindow(display)

    def size_of(drawable):
        unused, x, y, width, height, border, depth = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int(), \
            ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        xlib.XGetGeometry(display, drawable, ctypes.byref(unused), ctypes.byref(x), ctypes.byref(y),
                          ctypes.byref(width), ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
        return width.value, height.value

    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    xlib.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
    width, height = size_of(window)
    left, right, top, bottom = (longs(xlib, display, window, b"_NET_FRAME_EXTENTS") + [0] * 4)[:4]
    area = longs(xlib, display, root, b"_NET_WORKAREA")[:4] or [0, 0, *size_of(root)]
    xlib.XCloseDisplay(display)
    frame = [x.value - left, y.value - top, x.value + width + right, y.value + height + bottom]
    area = [area[0], area[1], area[0] + area[2], area[1] + area[3]]
    print("frame %d,%d to %d,%d in %d,%d to %d,%d" % (*frame, *area), file=sys.stderr)
    return frame, area


def fits(window):
    frame, area = frame_and_area(window)
    return frame[0] >= area[0] and frame[1] >= area[1] and frame[2] <= area[2] and frame[3] <= area[3]


def fills(window):
    frame, area = frame_and_area(window)
    return frame == area


def send_message(window, kind, data, target=None, mask=NO_EVENT_MASK):
    """Sends a client message about the window, to the window itself or to another one such as the root."""
    xlib, display = open_display()
    event = Event()
    event.message.type = CLIENT_MESSAGE
    event.message.window = window
    event.message.message_type = xlib.XInternAtom(display, kind, False)
    event.message.format = 32
    for index, value in enumerate(data(xlib, display)):
        event.message.data[index] = value
    sent = xlib.XSendEvent(display, window if target is None else target(xlib, display), False, mask,
                           ctypes.byref(event))
    xlib.XCloseDisplay(display)  # sends what is queued
    if not sent:
        sys.exit("desktop.py: the %s message could not be sent" % kind.decode())


def restore(window):
    """Asks the window manager, as a pager would, to take both maximised states off the window."""
    send_message(window, b"_NET_WM_STATE",
                 lambda xlib, display: [NET_WM_STATE_REMOVE, *maximised_atoms(xlib, display), SOURCE_PAGER],
                 target=lambda xlib, display: xlib.XDefaultRootWindow(display), mask=SUBSTRUCTURE_REDIRECT_AND_NOTIFY)


def maximise(window):
    """Asks the window manager, as a pager would, to put both maximised states on the window."""
    send_message(window, b"_NET_WM_STATE",
                 lambda xlib, display: [NET_WM_STATE_ADD, *maximised_atoms(xlib, display), SOURCE_PAGER],
                 target=lambda xlib, display: xlib.XDefaultRootWindow(display), mask=SUBSTRUCTURE_REDIRECT_AND_NOTIFY)


def close(window):
    send_message(window, b"WM_PROTOCOLS", lambda xlib, display: [xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)])


def connect(path):
    # Read only, and patient while the application writes.
    return sqlite3.connect(pathlib.Path(path).absolute().as_uri() + "?mode=ro", uri=True, timeout=5)


def bottles(path):
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        return 0
    with connect(path) as database:
        try:
            return database.execute("SELECT count(*) FROM Bouteille").fetchone()[0]
        except sqlite3.OperationalError as failure:
            if "no such table" in str(failure):
                return 0
            raise


def intact(path):
    with connect(path) as database:
        return database.execute("PRAGMA integrity_check").fetchone()[0] == "ok"


def foreign(path):
    with sqlite3.connect(path) as database:
        database.execute("CREATE TABLE Recette (Recette_id INTEGER PRIMARY KEY, Recette_nom TEXT)")
        database.execute("INSERT INTO Recette (Recette_nom) VALUES ('Coq au vin')")


def main(arguments):
    if len(arguments) not in (1, 2):
        sys.exit(__doc__)
    command, operand = (arguments + [""])[:2]
    if command == "close":
        close(int(operand, 0))
    elif command == "maximised":
        sys.exit(0 if maximised(int(operand, 0)) else 1)
    elif command == "restore":
        restore(int(operand, 0))
    elif command == "maximise":
        maximise(int(operand, 0))
    elif command == "fits":
        sys.exit(0 if fits(int(operand, 0)) else 1)
    elif command == "fills":
        sys.exit(0 if fills(int(operand, 0)) else 1)
    elif command == "bottles":
        print(bottles(operand))
    elif command == "intact":
        sys.exit(0 if intact(operand) else 1)
    elif command == "foreign":
        foreign(operand)
    elif command == "managed":
        sys.exit(0 if managed() else 1)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
