// libFuzzer target for report layouts: any bytes either parse into a layout
// with at least one block and no empty one (the preview's caption is the
// first block), or give an error; filling in parameters and page numbers
// never fails.
#include "tools/report/report_layout.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LayoutParse parse = ParseLayout(bytes);
    if (!parse.layout) {
        if (parse.error.empty())
            std::abort();
        return 0;
    }
    if (parse.layout->blocks.empty())
        std::abort();
    for (const LayoutBlock& block : parse.layout->blocks)
        if (block.text.empty())
            std::abort();
    const std::vector<std::string> parameters = {"eins", "{PAR1}", ""};
    for (const LayoutBlock& block : parse.layout->blocks)
        (void)FillParameters(block.text, parameters);
    (void)FooterText(parse.layout->footer, 1, 3);
    return 0;
}
