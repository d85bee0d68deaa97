// Builds small placeable Windows metafiles record by record, so the tests
// show exactly what the picture holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WmfBuilder {
public:
    // A logical window of width x height units; `unitsPerInch` sets the size
    // the picture claims (1000 x 500 at 1000 per inch is 96 x 48 pixels at 96 dpi).
    WmfBuilder(int16_t width, int16_t height, uint16_t unitsPerInch)
        : width_(width), height_(height), unitsPerInch_(unitsPerInch)
    {
        Record(0x020B, {0, 0});            // SETWINDOWORG y, x
        Record(0x020C, {height_, width_}); // SETWINDOWEXT y, x
        Record(0x02FA, {5, 0, 0, 0, 0});   // CREATEPENINDIRECT: null pen
        Record(0x012D, {0});               // SELECTOBJECT pen
        objects_ = 1;
    }

    // A solid rectangle in colour 0x00BBGGRR (a new brush selected for it).
    WmfBuilder& FilledRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint32_t bgr)
    {
        Record(0x02FC, {0, static_cast<int16_t>(bgr & 0xFFFF), static_cast<int16_t>(bgr >> 16),
                        0});                              // CREATEBRUSHINDIRECT
        Record(0x012D, {static_cast<int16_t>(objects_)}); // SELECTOBJECT brush
        ++objects_;
        Record(0x041B, {bottom, right, top, left}); // RECTANGLE
        return *this;
    }

    std::string Bytes() const
    {
        std::vector<uint16_t> body = records_;
        body.insert(body.end(), {3, 0, 0}); // EOF record
        std::string out;
        auto put16 = [&out](uint16_t v) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>(v >> 8);
        };
        auto put32 = [&](uint32_t v) {
            put16(static_cast<uint16_t>(v & 0xFFFF));
            put16(static_cast<uint16_t>(v >> 16));
        };
        // Placeable header with its checksum over the first ten words.
        const uint16_t placeable[10] = {0xCDD7,
                                        0x9AC6,
                                        0,
                                        0,
                                        0,
                                        static_cast<uint16_t>(width_),
                                        static_cast<uint16_t>(height_),
                                        unitsPerInch_,
                                        0,
                                        0};
        uint16_t checksum = 0;
        for (uint16_t w : placeable) {
            put16(w);
            checksum ^= w;
        }
        put16(checksum);
        // Standard header: memory metafile, 9 words, version 3.0.
        put16(1);
        put16(9);
        put16(0x0300);
        put32(static_cast<uint32_t>(9 + body.size()));
        put16(static_cast<uint16_t>(objects_));
        put32(maxRecord_ > 3 ? maxRecord_ : 3);
        put16(0);
        for (uint16_t w : body)
            put16(w);
        return out;
    }

private:
    void Record(uint16_t function, std::vector<int16_t> params)
    {
        const uint32_t size = static_cast<uint32_t>(3 + params.size());
        records_.push_back(static_cast<uint16_t>(size & 0xFFFF));
        records_.push_back(static_cast<uint16_t>(size >> 16));
        records_.push_back(function);
        for (int16_t p : params)
            records_.push_back(static_cast<uint16_t>(p));
        if (size > maxRecord_)
            maxRecord_ = size;
    }

    int16_t width_;
    int16_t height_;
    uint16_t unitsPerInch_;
    int objects_ = 0;
    uint32_t maxRecord_ = 0;
    std::vector<uint16_t> records_;
};
