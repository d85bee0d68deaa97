/*
 * Checks how serial line settings become a device control block. Defaults copies a fresh TSerial's
 * fields into LineSettings, BuildDeviceControlBlock turns them into the block, and the tests
 * compare its members with what each handshake, parity, stop bit, data bit and queue size setting
 * must give. SwitchDtr and SwitchRts are checked to change only the enable part of their line
 * control fields. The last two tests pin the fields a new TSerial has, and show that a port never
 * opened reads nothing and can be closed twice without becoming active or failed.
 */
#include "serial/device_control_block.h"
#include "serial/tserial.h"

#include <gtest/gtest.h>

namespace {

// The settings come from a fresh port rather than literals, so these tests follow any change to
// TSerial's defaults. FlowQueueSize takes InQueueSize, 2048 by default.
LineSettings Defaults()
{
    TSerial port; // the fields as a fresh port object has them
    LineSettings s;
    s.BaudRate = port.BaudRate;
    s.DataBits = port.DataBits;
    s.Parity = port.Parity;
    s.StopBits = port.StopBits;
    s.Handshake = port.Handshake;
    s.KeepErrorBytes = port.KeepErrorBytes;
    s.FlowQueueSize = port.InQueueSize; // as Open sets it
    return s;
}

TEST(DeviceControlBlock, DefaultsGive9600_8N1WithoutLinesAndQuarterLimits)
{
    DeviceControlBlock d = BuildDeviceControlBlock(Defaults());
    // 28 is the byte size of the block, which its length member must carry.
    EXPECT_EQ(d.DCBlength, 28u);
    EXPECT_EQ(d.BaudRate, 9600u);
    EXPECT_EQ(d.ByteSize, 8);
    // Parity 0 and StopBits 0 are the no-parity and one-stop-bit settings that the test's name
    // gives.
    EXPECT_EQ(d.Parity, 0);
    EXPECT_EQ(d.StopBits, 0);
    EXPECT_EQ(d.fBinary, 1);
    EXPECT_EQ(d.fParity, 0);
    EXPECT_EQ(d.fDtrControl, DTR_CONTROL_DISABLE);
    EXPECT_EQ(d.fRtsControl, RTS_CONTROL_DISABLE);
    EXPECT_EQ(d.fOutxCtsFlow + d.fOutxDsrFlow + d.fDsrSensitivity + d.fOutX + d.fInX, 0);
    EXPECT_EQ(d.fErrorChar, 0);
    EXPECT_EQ(d.fNull, 0);
    EXPECT_EQ(d.fAbortOnError, 0);
    // The 2048-byte flow queue is split into a quarter, 2048/4 = 512, for XonLim and the remaining
    // 2048 - 512 = 1536 for XoffLim.
    EXPECT_EQ(d.XonLim, 512);
    EXPECT_EQ(d.XoffLim, 1536);
    EXPECT_EQ(d.XonChar, 0x11);
    EXPECT_EQ(d.XoffChar, 0x13);
    EXPECT_EQ(d.ErrorChar, '?');
    EXPECT_EQ(d.EofChar, 0x1A);
    EXPECT_EQ(d.EvtChar, 0);
}

// One row per handshake value: the flow members BuildDeviceControlBlock must set, in the order the
// test compares them.
struct HandshakeCase {
    int handshake;
    int cts, dsr, dtrControl, dsrSensitivity, outX, inX, rtsControl;
};

class DeviceControlBlockHandshake : public testing::TestWithParam<HandshakeCase> {};

TEST_P(DeviceControlBlockHandshake, SetsOnlyTheFlowMembersOfTheHandshake)
{
    const HandshakeCase& c = GetParam();
    LineSettings s = Defaults();
    s.Handshake = c.handshake;
    DeviceControlBlock d = BuildDeviceControlBlock(s);
    EXPECT_EQ(d.fOutxCtsFlow, c.cts);
    EXPECT_EQ(d.fOutxDsrFlow, c.dsr);
    EXPECT_EQ(d.fDtrControl, c.dtrControl);
    EXPECT_EQ(d.fDsrSensitivity, c.dsrSensitivity);
    EXPECT_EQ(d.fOutX, c.outX);
    EXPECT_EQ(d.fInX, c.inX);
    EXPECT_EQ(d.fRtsControl, c.rtsControl);
    EXPECT_EQ(d.fTXContinueOnXoff, 0);
}

// Each row switches on a different set of members, so a handshake that also sets a member of
// another row shows up as a mismatch. fTXContinueOnXoff must stay 0 in every row.
INSTANTIATE_TEST_SUITE_P(AllHandshakes, DeviceControlBlockHandshake,
                         testing::Values(HandshakeCase{0, 0, 0, 0, 0, 0, 0, 0},
                                         HandshakeCase{1, 0, 0, 0, 0, 1, 1, 0},
                                         HandshakeCase{2, 1, 0, 0, 0, 0, 0, 2},
                                         HandshakeCase{3, 0, 1, 2, 1, 0, 0, 0}));

TEST(DeviceControlBlock, ParityErrorCharAndOddQueueSizes)
{
    LineSettings s = Defaults();
    s.Parity = 2;
    // With KeepErrorBytes off, error-character replacement is switched on, which shows in
    // fErrorChar becoming 1 where the defaults give 0.
    s.KeepErrorBytes = false;
    // 1001 is not divisible by four, so the two limits show which of them receives the remainder.
    s.FlowQueueSize = 1001;
    s.StopBits = 2;
    s.DataBits = 7;
    DeviceControlBlock d = BuildDeviceControlBlock(s);
    EXPECT_EQ(d.fParity, 1);
    EXPECT_EQ(d.Parity, 2);
    EXPECT_EQ(d.fErrorChar, 1);
    EXPECT_EQ(d.XonLim, 250);  // 1001 div 4
    EXPECT_EQ(d.XoffLim, 751); // the rest, so both add up to the queue
    EXPECT_EQ(d.StopBits, 2);
    EXPECT_EQ(d.ByteSize, 7);
}

TEST(DeviceControlBlock, LineSwitchesTouchOnlyTheEnableBit)
{
    DeviceControlBlock d = BuildDeviceControlBlock(Defaults());
    SwitchDtr(d, true);
    SwitchRts(d, true);
    EXPECT_EQ(d.fDtrControl, DTR_CONTROL_ENABLE);
    EXPECT_EQ(d.fRtsControl, RTS_CONTROL_ENABLE);
    SwitchDtr(d, true); // twice on stays on
    EXPECT_EQ(d.fDtrControl, DTR_CONTROL_ENABLE);
    // Turning DTR off leaves RTS as it was, so each switch touches only its own field.
    SwitchDtr(d, false);
    EXPECT_EQ(d.fDtrControl, DTR_CONTROL_DISABLE);
    EXPECT_EQ(d.fRtsControl, RTS_CONTROL_ENABLE);

    LineSettings s = Defaults();
    s.Handshake = 2; // RTS handshake keeps its bit under a switch
    DeviceControlBlock h = BuildDeviceControlBlock(s);
    SwitchRts(h, true);
    // The handshake value stays in fRtsControl and the enable bit is OR-ed onto it, so switching
    // off leaves the handshake value alone.
    EXPECT_EQ(h.fRtsControl, RTS_CONTROL_HANDSHAKE | RTS_CONTROL_ENABLE);
    SwitchRts(h, false);
    EXPECT_EQ(h.fRtsControl, RTS_CONTROL_HANDSHAKE);
}

TEST(TSerialFields, DefaultsAtCreation)
{
    TSerial port;
    EXPECT_FALSE(port.Active());
    EXPECT_FALSE(port.Failed());
    EXPECT_EQ(port.Handle(), 0);
    EXPECT_EQ(port.PortNumber, 1);
    EXPECT_EQ(port.BaudRate, 9600);
    EXPECT_EQ(port.DataBits, 8);
    EXPECT_EQ(port.Parity, 0);
    EXPECT_EQ(port.StopBits, 0);
    EXPECT_EQ(port.Handshake, 0);
    EXPECT_EQ(port.InQueueSize, 2048u);
    EXPECT_EQ(port.OutQueueSize, 2048u);
    EXPECT_TRUE(port.KeepErrorBytes);
    // FlowQueueSize starts at 0, which is why Defaults takes InQueueSize for it instead.
    EXPECT_EQ(port.FlowQueueSize, 0u);
    EXPECT_EQ(port.ControlBlock(), DeviceControlBlock{});
}

TEST(TSerialFields, NeverOpenedPortReadsNothingAndClosesHarmlessly)
{
    TSerial port;
    char buffer[8] = {};
    EXPECT_EQ(port.QueuedInput(), 0);
    EXPECT_FALSE(port.DataAvailable());
    EXPECT_EQ(port.ReadBuffer(buffer, 8), 0);
    EXPECT_EQ(port.ReadChar(), 0);
    // On a port that is not active, line switches and writes do nothing that can be observed.
    // Closing twice must neither fail the port nor change its empty control block.
    port.SetDTR(true); // nothing: not active
    port.WriteText("R002\r");
    port.Close();
    port.Close();
    EXPECT_FALSE(port.Active());
    EXPECT_FALSE(port.Failed());
    EXPECT_EQ(port.ControlBlock(), DeviceControlBlock{});
}

} // namespace
