/* What a bottle tag holds; the layout is drawn in docs/reader-protocol.md. */

#include "bigendian.h"
#include "tagreader_p.h"

/* In blocks of 4 bytes, the header is block 0, the 32-byte code fills blocks 1 to 8, and two
   copies of 8 blocks each start at 12 and 20. */
enum { HEADER_BLOCK = 0, CODE_BLOCK = 1, FIRST_COPY_BLOCK = 12, BLOCKS_PER_COPY = 8 };
enum { AT_MAGIC = 0, MAGIC_SIZE = 2, AT_FAMILY = 2, AT_CURRENT_COPY = 3 };
enum { MAGIC = 'T' << 8 | 'V', BOTTLE_FAMILY = 1 };
enum { ID_SIZE = 4, RECORD_SIZE = 2 * ID_SIZE };

static uint8_t block_of_copy(uint8_t copy)
{
    return (uint8_t)(FIRST_COPY_BLOCK + copy * BLOCKS_PER_COPY);
}

/* The caller holds the mutex. Blocks are addressed to the UID of the last successful tag_search(),
   so a tag exchanged since then gives an error and not its own data. The first failure ends the
   loop and leaves the rest of `bytes` unset. */
static int read_blocks(tagreader *reader, uint8_t block, uint8_t *bytes, size_t size)
{
    int status = reader->is_open ? TAG_OK : TAG_NO_READER;
    for (size_t done = 0; status == TAG_OK && done < size; done += TAG_BLOCK_SIZE)
        status = reader->protocol->read_block(&reader->port, reader->uid, block++, bytes + done);
    return status;
}

/* A failure can leave the first blocks new and the others old, which is why a record goes to the
   copy not in use. */
static int write_blocks(tagreader *reader, uint8_t block, const uint8_t *bytes, size_t size)
{
    int status = reader->is_open ? TAG_OK : TAG_NO_READER;
    for (size_t done = 0; status == TAG_OK && done < size; done += TAG_BLOCK_SIZE)
        status = reader->protocol->write_block(&reader->port, reader->uid, block++, bytes + done);
    return status;
}

static int read_header(tagreader *reader, uint8_t *current_copy)
{
    uint8_t header[TAG_BLOCK_SIZE];
    const int status = read_blocks(reader, HEADER_BLOCK, header, sizeof header);
    if (status != TAG_OK)
        return status;
    /* Copy numbers above 1 are refused because the write functions find the other copy with `!`,
       which only swaps 0 and 1. */
    if (load_big_endian(header + AT_MAGIC, MAGIC_SIZE) != MAGIC || header[AT_CURRENT_COPY] > 1)
        return TAG_BAD_HEADER;
    if (header[AT_FAMILY] != BOTTLE_FAMILY)
        return TAG_BAD_FAMILY;
    *current_copy = header[AT_CURRENT_COPY];
    return TAG_OK;
}

/* The code depends on both UID and key, so the same 32 bytes copied to a tag with another UID do
   not verify. */
static int check_code(tagreader *reader)
{
    if (!reader->has_key)
        return TAG_NO_KEY;
    uint8_t code[crypto_auth_BYTES];
    const int status = read_blocks(reader, CODE_BLOCK, code, sizeof code);
    if (status != TAG_OK)
        return status;
    uint8_t uid[TAG_UID_SIZE];
    store_big_endian(uid, sizeof uid, reader->uid);
    return crypto_auth_verify(code, uid, sizeof uid, reader->key) == 0 ? TAG_OK : TAG_BAD_CODE;
}

int tag_check(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    uint8_t current_copy;
    int status = read_header(reader, &current_copy);
    if (status == TAG_OK)
        status = check_code(reader);
    pthread_mutex_unlock(&reader->mutex);
    return status;
}

/* Notes which copy is current and thereby allows tag_write_record(). After a failure the header
   has to be read again, while the record last read stays available from tag_record(). */
int tag_read_record(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    uint8_t bytes[RECORD_SIZE];
    int status = read_header(reader, &reader->current_copy);
    if (status == TAG_OK)
        status = read_blocks(reader, block_of_copy(reader->current_copy), bytes, sizeof bytes);
    if (status == TAG_OK) {
        reader->record.wine_id = (uint32_t)load_big_endian(bytes, ID_SIZE);
        reader->record.user_id = (uint32_t)load_big_endian(bytes + ID_SIZE, ID_SIZE);
    }
    reader->progress = status == TAG_OK ? TAG_RECORD_READ : TAG_FOUND;
    pthread_mutex_unlock(&reader->mutex);
    return status;
}

TagBottleRecord tag_record(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    const TagBottleRecord record = reader->record;
    pthread_mutex_unlock(&reader->mutex);
    return record;
}

/* Writes to the copy the header does not point to, from block 20 while copy 0 is current, so an
   interrupted write leaves the valid record alone. It needs a successful tag_read_record() before
   it; after a failed write it may be repeated without reading again. */
int tag_write_record(tagreader *reader, uint32_t wine_id, uint32_t user_id)
{
    uint8_t bytes[RECORD_SIZE];
    store_big_endian(bytes, ID_SIZE, wine_id);
    store_big_endian(bytes + ID_SIZE, ID_SIZE, user_id);

    pthread_mutex_lock(&reader->mutex);
    int status = TAG_OUT_OF_ORDER;
    if (reader->progress != TAG_FOUND) {
        status = write_blocks(reader, block_of_copy(!reader->current_copy), bytes, sizeof bytes);
        reader->progress = status == TAG_OK ? TAG_RECORD_WRITTEN : TAG_RECORD_READ;
    }
    pthread_mutex_unlock(&reader->mutex);
    return status;
}

/* Makes the record just written the current one with a single block write that flips the copy
   number. It is refused unless tag_write_record() has completed for this tag. */
int tag_write_header(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    int status = TAG_OUT_OF_ORDER;
    if (reader->progress == TAG_RECORD_WRITTEN) {
        uint8_t header[TAG_BLOCK_SIZE] = {[AT_FAMILY] = BOTTLE_FAMILY, [AT_CURRENT_COPY] = !reader->current_copy};
        store_big_endian(header + AT_MAGIC, MAGIC_SIZE, MAGIC);
        status = write_blocks(reader, HEADER_BLOCK, header, sizeof header);
        /* Even a write that reports a failure may have switched the copies: the header must be read again. */
        reader->progress = TAG_FOUND;
    }
    pthread_mutex_unlock(&reader->mutex);
    return status;
}
