/*
 * Assigns COM numbers to serial devices and answers lookups both ways. Assign runs on every
 * construction and rebuilds deviceAt_ from three sources in order: explicit [Ports] entries claim
 * their numbers first, /dev/ttyS devices take their index plus one, and every other device is
 * hashed from its identity into kFirstHashedComPort..kLastComPort with linear probing. A path
 * names a device literally, through an alias, or by its resolved destination, which destinations_
 * caches per device. DevicePath, NumberOf and Ports only read this state.
 */
#include "serial/port_map.h"

#include "serial/cable_lookup.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <tuple>

namespace {

// Where `path` leads once every link is followed; as given when the system
// cannot tell. Device paths are handed to the serial port library as they
// are, so they are taken as they are here too.
std::string Destination(std::string_view path)
{
    std::error_code ec;
    // The existing part of the path is resolved and a missing tail kept; any error leaves the path
    // as given.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::string(path), ec);
    return ec ? std::string(path) : resolved.string();
}

bool IsCable(const SerialDevice& d)
{
    return d.vendorId == kCableVendorId && d.productId == kCableProductId;
}

std::string Hex4(std::uint16_t v)
{
    static const char digits[] = "0123456789abcdef";
    std::string s(4, '0');
    // Fills from the last digit leftwards, so 0x10C4 gives "10c4".
    for (int i = 3; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = digits[v & 15];
    return s;
}

} // namespace

int TtySComNumber(std::string_view path)
{
    constexpr std::string_view prefix = "/dev/ttyS";
    // Only one or two digits without a leading zero count: /dev/ttyS0 gives 1, while /dev/ttyS05
    // and /dev/ttyS give 0.
    if (path.substr(0, prefix.size()) != prefix || path.size() == prefix.size())
        return 0;
    std::string_view digits = path.substr(prefix.size());
    if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return 0;
    int k = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        k = k * 10 + (c - '0');
    }
    return k + 1 <= kLastComPort ? k + 1 : 0;
}

std::string DeviceIdentity(const SerialDevice& d)
{
    // The first non-empty key wins; the same key always hashes to the same starting number.
    if (!d.identity.empty())
        return d.identity;
    if (!d.byIdName.empty())
        return "id:" + d.byIdName;
    if (!d.byPathName.empty())
        return "socket:" + d.byPathName;
    if (d.vendorId != 0 && !d.serialNumber.empty())
        return "usb:" + Hex4(d.vendorId) + ":" + Hex4(d.productId) + ":" + d.serialNumber;
    return "path:" + d.path;
}

int HashedComNumber(std::string_view identity)
{
    // 32-bit FNV-1a over the bytes; the unsigned multiply wraps by design of the hash.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : identity) {
        h ^= c;
        h *= 16777619u;
    }
    constexpr int span = kLastComPort - kFirstHashedComPort + 1;
    return kFirstHashedComPort + static_cast<int>(h % span);
}

PortMap::PortMap(std::map<int, std::string> explicitEntries, std::vector<SerialDevice> devices)
    : explicit_(std::move(explicitEntries)), devices_(std::move(devices)), devicesLookedUp_(true)
{
    Assign();
}

PortMap PortMap::WithExplicitEntries(std::map<int, std::string> explicitEntries) const
{
    // The copy keeps its devices; only the explicit entries change before numbers are rebuilt.
    PortMap map = *this;
    map.explicit_ = std::move(explicitEntries);
    map.Assign();
    return map;
}

bool PortMap::Names(std::size_t i, std::string_view path, std::string_view destination) const
{
    // Reads destinations_, so Assign must have filled it for the current devices.
    const SerialDevice& d = devices_[i];
    return d.path == path ||
           std::find(d.aliases.begin(), d.aliases.end(), path) != d.aliases.end() ||
           destinations_[i] == destination;
}

void PortMap::Assign()
{
    // After this every explicit number is in range and has a path.
    std::erase_if(explicit_, [](const auto& e) {
        return e.first < kFirstComPort || e.first > kLastComPort || e.second.empty();
    });
    destinations_.clear();
    for (const SerialDevice& d : devices_)
        destinations_.push_back(Destination(d.path));
    std::map<int, std::string> explicitDestinations;
    for (const auto& [n, path] : explicit_)
        explicitDestinations[n] = Destination(path);

    deviceAt_.clear();
    // Explicit numbers are reserved even when no device matches them, so no ttyS or hashed device
    // ever takes one.
    std::set<int> taken;
    for (const auto& [n, path] : explicit_)
        taken.insert(n);

    std::vector<std::size_t> hashed;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        const SerialDevice& d = devices_[i];
        bool named = false;
        // The loop does not stop at a match: a device named by two entries sits under both
        // numbers, and when two devices match one entry the later one wins.
        for (const auto& [n, path] : explicit_) {
            if (Names(i, path, explicitDestinations[n])) {
                deviceAt_[n] = i;
                named = true;
            }
        }
        if (named)
            continue;
        int tty = TtySComNumber(d.path);
        if (tty != 0) {
            // A device whose ttyS number is already taken gets no number and is not hashed either.
            if (taken.insert(tty).second)
                deviceAt_[tty] = i;
            continue;
        }
        hashed.push_back(i);
    }

    // Sorting makes the result independent of the order the system reports devices in, and lets
    // the cable pick first.
    std::sort(hashed.begin(), hashed.end(), [this](std::size_t a, std::size_t b) {
        const SerialDevice& da = devices_[a];
        const SerialDevice& db = devices_[b];
        return std::tuple(!IsCable(da), DeviceIdentity(da), da.path) <
               std::tuple(!IsCable(db), DeviceIdentity(db), db.path);
    });
    constexpr int span = kLastComPort - kFirstHashedComPort + 1;
    for (std::size_t i : hashed) {
        int n = HashedComNumber(DeviceIdentity(devices_[i]));
        // Steps upward and wraps from kLastComPort to kFirstHashedComPort, at most span times.
        for (int tries = 0; tries < span && taken.count(n) != 0; ++tries)
            n = n == kLastComPort ? kFirstHashedComPort : n + 1;
        // Fails only when every hashed number is taken; the device then has no number.
        if (taken.insert(n).second)
            deviceAt_[n] = i;
    }
}

std::string PortMap::DevicePath(int number) const
{
    if (number < kFirstComPort || number > kLastComPort)
        return {};
    // An explicit entry wins over a device; a free number falls back to its ttyS path, so 3 gives
    // /dev/ttyS2.
    if (auto e = explicit_.find(number); e != explicit_.end())
        return e->second;
    if (auto d = deviceAt_.find(number); d != deviceAt_.end())
        return devices_[d->second].path;
    return "/dev/ttyS" + std::to_string(number - 1);
}

int PortMap::NumberOf(std::string_view path) const
{
    // Explicit paths match by exact text only; devices also match by alias or destination;
    // otherwise a ttyS path still gets its number.
    for (const auto& [n, p] : explicit_)
        if (p == path)
            return n;
    const std::string destination = Destination(path);
    for (const auto& [n, i] : deviceAt_)
        if (Names(i, path, destination))
            return n;
    return TtySComNumber(path);
}

std::vector<PortEntry> PortMap::Ports() const
{
    // The ordered map yields the entries in COM order.
    std::map<int, PortEntry> out;
    for (const auto& [n, p] : explicit_)
        out[n] = PortEntry{n, p, true, nullptr};
    for (const auto& [n, i] : deviceAt_) {
        PortEntry& e = out[n];
        // Number 0 means no explicit entry filled this slot; an explicit entry keeps its path and
        // flag and only gains the device.
        if (e.number == 0)
            e = PortEntry{n, devices_[i].path, false, nullptr};
        // Points into devices_, so it stays valid only while this map lives unchanged.
        e.device = &devices_[i];
    }
    std::vector<PortEntry> v;
    for (auto& [n, e] : out)
        v.push_back(std::move(e));
    return v;
}
