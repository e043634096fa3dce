/*
 * Speaks a framed request and reply protocol over a serial port and offers it as the function
 * table framed_protocol. Its operations go through exchange(), which sends one frame, waits for
 * the reply with the same sequence number and turns the outcome byte into a TAG_ status. One
 * deadline covers the whole exchange, so sending, stray bytes and late replies use up the same
 * time. The sequence counter in the port is the only protocol state kept between requests.
 */
#include "bigendian.h"
#include "readerprotocol.h"
#include "tagreader.h"

#include <string.h>

enum { REQUEST_MARK = 0xA5, REPLY_MARK = 0x5A };
enum { AT_MARK, AT_SEQUENCE, AT_CODE, AT_LENGTH, AT_PAYLOAD };
/* A frame has at most 4 + 16 + 2 = 22 bytes. The largest request, WRITE_BLOCK, carries 8 + 1 + 4 =
   13 bytes of payload. */
enum { MAX_PAYLOAD = 16, CHECKSUM_SIZE = 2, MAX_FRAME = AT_PAYLOAD + MAX_PAYLOAD + CHECKSUM_SIZE };
enum { ADDRESS_SIZE = TAG_UID_SIZE + 1 };
enum command { IDENTIFY = 1, SEARCH, READ_BLOCK, WRITE_BLOCK };
enum outcome { DONE, NO_TAG, OTHER_TAG, BLOCK_FAILED };

/* Polling must be quick to give up, since stopping the reader waits for it. */
enum { POLL_TIMEOUT_MS = 400, BLOCK_TIMEOUT_MS = 1500 };

static const uint8_t identity[] = {'T', 'V', 'R', 1};

/* CRC-16, polynomial 0x1021, starting from 0xFFFF. */
static uint16_t checksum(const uint8_t *bytes, size_t size)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= (uint16_t)(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (uint16_t)((crc & 0x8000) ? crc << 1 ^ 0x1021 : crc << 1);
    }
    return crc;
}

/* The caller keeps `size` within MAX_PAYLOAD, as the frame buffer has no more room. With a size of
   0 the payload may be null. */
static int send_request(serial_port *port, enum command command, const uint8_t *payload, uint8_t size,
                        serial_deadline deadline)
{
    /* The number wraps from 255 to 0; it only has to differ from those of requests whose replies
       may still be on the way. */
    uint8_t frame[MAX_FRAME] = {REQUEST_MARK, ++port->sequence, (uint8_t)command, size};
    if (size > 0)
        memcpy(frame + AT_PAYLOAD, payload, size);
    const size_t end = (size_t)AT_PAYLOAD + size;
    store_big_endian(frame + end, CHECKSUM_SIZE, checksum(frame, end));
    /* Leftover input is dropped before sending, because a flush afterwards could take the new
       reply with it. */
    serial_discard_input(port);
    return serial_write(port, frame, end + CHECKSUM_SIZE, deadline);
}

static int receive_frame(const serial_port *port, uint8_t frame[MAX_FRAME], serial_deadline deadline)
{
    int status;
    do {
        /* Reading single bytes until a reply mark turns up passes over noise in front of a frame. */
        status = serial_read(port, frame, 1, deadline);
    } while (status == TAG_OK && frame[AT_MARK] != REPLY_MARK);
    if (status == TAG_OK)
        status = serial_read(port, frame + AT_SEQUENCE, AT_PAYLOAD - AT_SEQUENCE, deadline);
    if (status != TAG_OK)
        return status;
    /* The length comes off the line, so it is checked before the payload is read; a value up to
       255 would otherwise overrun the frame buffer. */
    if (frame[AT_LENGTH] > MAX_PAYLOAD)
        return TAG_BAD_FRAME;

    status = serial_read(port, frame + AT_PAYLOAD, (size_t)frame[AT_LENGTH] + CHECKSUM_SIZE, deadline);
    if (status != TAG_OK)
        return status;
    /* The checksum covers everything in front of it, the mark included: with 8 bytes of payload it
       is taken over 12 bytes and stored at offset 12. */
    const size_t end = (size_t)AT_PAYLOAD + frame[AT_LENGTH];
    return load_big_endian(frame + end, CHECKSUM_SIZE) == checksum(frame, end) ? TAG_OK : TAG_BAD_FRAME;
}

static int status_of(uint8_t outcome)
{
    switch (outcome) {
    case DONE:
        return TAG_OK;
    case NO_TAG:
        return TAG_ABSENT;
    case OTHER_TAG:
        return TAG_SWAPPED;
    case BLOCK_FAILED:
        return TAG_BLOCK_FAILED;
    default:
        return TAG_BAD_FRAME;
    }
}

/* Sends one request and takes its answer, which must hold exactly `answer_size` bytes. */
static int exchange(serial_port *port, enum command command, const uint8_t *payload, uint8_t size, uint8_t *answer,
                    uint8_t answer_size)
{
    const bool polling = command == IDENTIFY || command == SEARCH;
    const serial_deadline deadline = serial_deadline_in(polling ? POLL_TIMEOUT_MS : BLOCK_TIMEOUT_MS);
    int status = send_request(port, command, payload, size, deadline);
    if (status != TAG_OK)
        return status;

    uint8_t frame[MAX_FRAME];
    do { /* the late answer to an abandoned request may come first */
        status = receive_frame(port, frame, deadline);
    } while (status == TAG_OK && frame[AT_SEQUENCE] != port->sequence);
    if (status == TAG_OK)
        status = status_of(frame[AT_CODE]);
    if (status != TAG_OK)
        return status;
    /* Without an exact match the copy below could read payload bytes that never arrived and hand
       them to the caller as data. */
    if (frame[AT_LENGTH] != answer_size)
        return TAG_BAD_FRAME;
    if (answer_size > 0)
        memcpy(answer, frame + AT_PAYLOAD, answer_size);
    return TAG_OK;
}

static int identify(serial_port *port)
{
    uint8_t answer[sizeof identity];
    const int status = exchange(port, IDENTIFY, NULL, 0, answer, sizeof answer);
    if (status != TAG_OK)
        return status;
    return memcmp(answer, identity, sizeof identity) == 0 ? TAG_OK : TAG_NO_READER;
}

static int search(serial_port *port, uint64_t *uid)
{
    uint8_t answer[TAG_UID_SIZE];
    const int status = exchange(port, SEARCH, NULL, 0, answer, sizeof answer);
    if (status == TAG_OK)
        *uid = load_big_endian(answer, sizeof answer);
    return status;
}

static void store_address(uint8_t payload[ADDRESS_SIZE], uint64_t uid, uint8_t block)
{
    store_big_endian(payload, TAG_UID_SIZE, uid);
    payload[TAG_UID_SIZE] = block;
}

static int read_block(serial_port *port, uint64_t uid, uint8_t block, uint8_t data[TAG_BLOCK_SIZE])
{
    uint8_t payload[ADDRESS_SIZE];
    store_address(payload, uid, block);
    return exchange(port, READ_BLOCK, payload, sizeof payload, data, TAG_BLOCK_SIZE);
}

static int write_block(serial_port *port, uint64_t uid, uint8_t block, const uint8_t data[TAG_BLOCK_SIZE])
{
    uint8_t payload[ADDRESS_SIZE + TAG_BLOCK_SIZE];
    store_address(payload, uid, block);
    memcpy(payload + ADDRESS_SIZE, data, TAG_BLOCK_SIZE);
    return exchange(port, WRITE_BLOCK, payload, sizeof payload, NULL, 0);
}

const reader_protocol framed_protocol = {identify, search, read_block, write_block};
