#pragma once

/* A raw serial line at 19200 baud, on which nothing waits beyond its deadline. */

#include <stddef.h>
#include <stdint.h>
#include <termios.h>

typedef struct serial_port
{
    int fd;
    struct termios previous_settings;
    uint8_t sequence; /* for the protocol to number its requests with */
} serial_port;

/// A moment on the monotonic clock, in milliseconds.
typedef int64_t serial_deadline;

serial_deadline serial_deadline_in(int milliseconds);

int serial_open(serial_port *port, const char *device);
void serial_close(serial_port *port);

/// Drops what was received and not read yet.
void serial_discard_input(const serial_port *port);
int serial_write(const serial_port *port, const uint8_t *bytes, size_t size, serial_deadline deadline);
/// Reads exactly `size` bytes.
int serial_read(const serial_port *port, uint8_t *bytes, size_t size, serial_deadline deadline);
