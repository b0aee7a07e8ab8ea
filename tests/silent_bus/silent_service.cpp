// Takes the names that it is given on the session bus and answers nothing that is sent to them, as a service
// that hangs does. The name of each call that reaches it is written to stdout, a line each.

#include <gio/gio.h>

#include <cstdio>

namespace {

// DBUS_NAME_FLAG_DO_NOT_QUEUE and DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER.
constexpr guint32 DoNotQueue = 4;
constexpr guint32 PrimaryOwner = 1;

// Runs on the connection's own thread, before the library could answer a call itself.
GDBusMessage* swallowCalls(GDBusConnection*, GDBusMessage* message, gboolean isIncoming, gpointer) {
    if (!isIncoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
        return message;
    std::printf("%s.%s\n", g_dbus_message_get_interface(message), g_dbus_message_get_member(message));
    std::fflush(stdout);
    g_object_unref(message);
    return nullptr;
}

bool take(GDBusConnection* bus, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name, DoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        nullptr);
    if (!reply)
        return false;
    guint32 result = 0;
    g_variant_get(reply, "(u)", &result);
    g_variant_unref(reply);
    return result == PrimaryOwner;
}

} // namespace

int main(int argc, char** argv) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
        std::fputs("silent_service: no session bus\n", stderr);
        return 1;
    }
    g_dbus_connection_add_filter(bus, swallowCalls, nullptr, nullptr);
    for (int i = 1; i < argc; ++i) {
        if (!take(bus, argv[i])) {
            std::fprintf(stderr, "silent_service: cannot take %s\n", argv[i]);
            return 1;
        }
    }
    // The connection ends the program when the bus goes.
    g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
