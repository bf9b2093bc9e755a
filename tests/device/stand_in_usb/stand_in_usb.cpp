// A stand-in for the vendor's USB library: the four C functions on 16-bit buffers, with a
// little memory so a test can see that each call arrived with the caller's buffer.
//  - WriteData keeps entry 0 of the bulk data.
//  - ReadData answers the packet echoed, entry 0 replaced by 1 for a link check, and entry 512
//    carrying the kept bulk entry.
//  - OnlyWrite2 queues one answer: the packet's code + 100 in entry 0.
//  - OnlyRead8 hands out the queued answers (1 while more follow, 2 for the last, 0 for none).
// Built twice; the second build lacks OnlyRead8.

#define STAND_IN_EXPORT extern "C" __attribute__((visibility("default")))

static short g_bulk = 0;
static int g_queued = 0;
static short g_lastCode = 0;

STAND_IN_EXPORT short WriteData(short *packet)
{
    g_bulk = packet[0];
    return 1;
}

STAND_IN_EXPORT short ReadData(short *packet, short *reply)
{
    for (int i = 0; i < 513; ++i)
        reply[i] = packet[i];
    reply[512] = g_bulk;
    return 1;
}

STAND_IN_EXPORT short OnlyWrite2(short *packet)
{
    g_lastCode = packet[0];
    ++g_queued;
    return 1;
}

#ifndef STAND_IN_WITHOUT_ONLYREAD8
STAND_IN_EXPORT short OnlyRead8(short *reply)
{
    if (g_queued == 0)
        return 0;
    --g_queued;
    reply[0] = short(g_lastCode + 100);
    return g_queued > 0 ? 1 : 2;
}
#endif
