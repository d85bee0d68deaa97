// Feeds arbitrary bytes to everything that reads what the analyser sends
// (status reply, memory reply, identification block) and to the simulator's
// store file parser and command interpreter.
#include "device/device_number.h"
#include "device/store_counters.h"
#include "tools/analyser/analyser_model.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    ParseStoreCounters(text);

    unsigned char bytes[16] = {};
    DecodeMemoryReply(text, 16, bytes);
    DeviceIdFromBlock(bytes);
    std::int32_t n = 0;
    std::memcpy(&n, bytes, sizeof n);
    if (FormatDeviceNumber(n).size() != 9)
        __builtin_trap(); // always "KR" + 2 letters + "-" + 4 digits

    AnalyserStore store;
    std::string error;
    if (ParseStoreText(text, store, error)) {
        AnalyserModel model(store);
        model.Receive(text);
        model.Receive("R301\rR3020\rR303\rR10500FF\r");
    }
    return 0;
}
