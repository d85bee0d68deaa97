/*
 * Splits a status reply at ';' into up to four integer fields and fills StoreCounters in that
 * order.
 */
#include "device/store_counters.h"

#include "text/text_helpers.h"

StoreCounters ParseStoreCounters(std::string_view reply)
{
    int fields[4] = {0, 0, 0, 0};
    std::size_t pos = 0;
    for (int& field : fields) {
        // pos passes the end only once the last field has been taken, so "10;25" leaves the third
        // and fourth fields at 0; fields after the fourth are ignored.
        if (pos > reply.size())
            break;
        std::size_t end = reply.find(';', pos);
        if (end == std::string_view::npos)
            end = reply.size();
        field = TextToInt(reply.substr(pos, end - pos));
        pos = end + 1;
    }
    return {fields[0], fields[1], fields[2], fields[3]};
}
