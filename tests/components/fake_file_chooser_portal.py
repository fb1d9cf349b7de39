#!/usr/bin/python3
"""A desktop portal that offers only the file chooser, for the window tests' private session bus:
it owns org.freedesktop.portal.Desktop, answers every OpenFile with the folder named in the
file ANSWER at that moment (as the user picking it in the desktop's dialog would), and writes
each request's options to LOG, one JSON object a line. An empty ANSWER makes it end while its
dialog is up, as a portal that crashes, without answering. Prints "ready" once it owns its name.

Usage: fake_file_chooser_portal.py ANSWER LOG
"""

import json
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def main(answer_path, log_path):
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    loop = GLib.MainLoop()

    def on_call(connection, sender, _path, _interface, method, parameters, invocation):
        parent, title, options = parameters.unpack()
        token = options.get("handle_token", "t")
        handle = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)
        with open(log_path, "a") as log:
            log.write(json.dumps({"parent": parent, "title": title, "directory": options.get("directory"),
                                  "current_folder": bytes(options.get("current_folder", b"")).rstrip(b"\0").decode()})
                      + "\n")
        invocation.return_value(GLib.Variant("(o)", (handle,)))

        with open(answer_path) as answer:
            folder = answer.read().strip()
        if not folder:
            GLib.timeout_add(300, loop.quit)
            return
        uri = Gio.File.new_for_path(folder).get_uri()

        def respond():
            results = {"uris": GLib.Variant("as", [uri])}
            connection.emit_signal(sender, handle, "org.freedesktop.portal.Request", "Response",
                                   GLib.Variant("(ua{sv})", (0, results)))
            return False
        # The user takes a moment in the dialog.
        GLib.timeout_add(300, respond)

    def on_property(*_):
        return GLib.Variant("u", 3)

    def on_bus(connection, _name):
        connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], on_call, on_property, None)

    def on_name(_connection, _name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                     on_bus, on_name, lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
