/*
 * Moves bytes over a serial device in non-blocking mode. The read and write loops alternate a wait
 * in poll() with a transfer of whatever amount the system takes, until all bytes are through, the
 * deadline passes or the port fails. Deadlines are absolute, so several calls can share one: if
 * sending a request takes 30 of 400 ms, 370 remain for the reply. serial_open() saves the line
 * settings that serial_close() puts back.
 */
#include "serialport.h"

#include "tagreader.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

static int64_t now(void)
{
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return (int64_t)time.tv_sec * 1000 + time.tv_nsec / 1000000;
}

serial_deadline serial_deadline_in(int milliseconds)
{
    return now() + milliseconds;
}

static bool make_raw(serial_port *port)
{
    if (tcgetattr(port->fd, &port->previous_settings) != 0)
        return false;
    struct termios settings = port->previous_settings;
    cfmakeraw(&settings);
    /* CLOCAL makes the line usable without a carrier signal, and with CRTSCTS cleared output does
       not wait for the other side's CTS line. */
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(tcflag_t)(CSTOPB | CRTSCTS);
    settings.c_iflag &= ~(tcflag_t)IXOFF;
    return cfsetspeed(&settings, B19200) == 0 && tcsetattr(port->fd, TCSANOW, &settings) == 0;
}

int serial_open(serial_port *port, const char *device)
{
    /* O_NONBLOCK keeps open() from waiting for a carrier, and later keeps a transfer from blocking
       after poll() has reported the port ready. */
    port->fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port->fd < 0)
        return TAG_NO_READER;
    /* Two programs on one reader would take each other's answers. */
    if (flock(port->fd, LOCK_EX | LOCK_NB) != 0 || !make_raw(port)) {
        close(port->fd);
        port->fd = -1;
        return TAG_NO_READER;
    }
    return TAG_OK;
}

void serial_close(serial_port *port)
{
    /* Unsent bytes would make close() wait, and the device may have been somebody else's modem. */
    tcflush(port->fd, TCIOFLUSH);
    tcsetattr(port->fd, TCSANOW, &port->previous_settings);
    flock(port->fd, LOCK_UN);
    close(port->fd);
    port->fd = -1;
}

void serial_discard_input(const serial_port *port)
{
    tcflush(port->fd, TCIFLUSH);
}

static int wait_until_ready(const serial_port *port, short event, serial_deadline deadline)
{
    /* The time left is worked out anew on each round, so a signal that interrupts poll() does not
       extend the wait. A deadline already past gives TAG_TIMEOUT without a look at the port. */
    for (int64_t left = deadline - now(); left > 0; left = deadline - now()) {
        struct pollfd watched = {.fd = port->fd, .events = event};
        const int count = poll(&watched, 1, (int)left);
        if (count > 0)
            return (watched.revents & event) ? TAG_OK : TAG_PORT_LOST;
        if (count < 0 && errno != EINTR)
            return TAG_PORT_LOST;
    }
    return TAG_TIMEOUT;
}

/* Adds the result of a read() or write() to `done`. */
static int count_transfer(ssize_t result, size_t *done)
{
    if (result > 0) {
        *done += (size_t)result;
        return TAG_OK;
    }
    /* EAGAIN and EINTR moved nothing but are no failure: `done` stays as it is and the caller's
       loop waits again. A result of 0 counts as a lost port. */
    return result < 0 && (errno == EAGAIN || errno == EINTR) ? TAG_OK : TAG_PORT_LOST;
}

int serial_write(const serial_port *port, const uint8_t *bytes, size_t size, serial_deadline deadline)
{
    int status = TAG_OK;
    for (size_t done = 0; status == TAG_OK && done < size;) {
        status = wait_until_ready(port, POLLOUT, deadline);
        if (status == TAG_OK)
            status = count_transfer(write(port->fd, bytes + done, size - done), &done);
    }
    return status;
}

int serial_read(const serial_port *port, uint8_t *bytes, size_t size, serial_deadline deadline)
{
    int status = TAG_OK;
    for (size_t done = 0; status == TAG_OK && done < size;) {
        status = wait_until_ready(port, POLLIN, deadline);
        if (status == TAG_OK)
            status = count_transfer(read(port->fd, bytes + done, size - done), &done);
    }
    return status;
}
