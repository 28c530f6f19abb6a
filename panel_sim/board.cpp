#include "panel_sim/board.h"

#include <cstdarg>
#include <cstdio>

#include <avr_ioport.h>
#include <avr_spi.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>

namespace {

// The ATmega328P's SPI registers in data space and their bits.
const avr_io_addr_t addrSpcr = 0x4C, addrSpsr = 0x4D, addrSpdr = 0x4E;
const uint8_t maskSpe = 1 << 6, maskMstr = 1 << 4, maskSpi2x = 1 << 0, maskWcol = 1 << 6;

struct Hookup {
    avr_t *avr = nullptr;
    SerialWire *wire = nullptr;
    Controller *controller = nullptr;
    Faults *faults = nullptr;
    avr_spi_t *spi = nullptr;
    bool fMosi = false, fSck = false;
    bool fSending = false;  // a byte is on the SPI unit's wire
    uint8_t bSending = 0;
    uint8_t spcrSending = 0;
    int cycleBitSending = 0;
};

bool FSpiOn(avr_t *avr)
{
    return avr->data[addrSpcr] & maskSpe;
}

void OnSck(avr_irq_t *, uint32_t value, void *param)
{
    Hookup *hookup = static_cast<Hookup *>(param);
    const bool fRise = value && !hookup->fSck;
    hookup->fSck = value;
    // While the SPI unit is on, it drives SCK and MOSI, not the port.
    if (fRise && !FSpiOn(hookup->avr))
        hookup->wire->Bit(hookup->fMosi, hookup->avr->cycle);
}

void OnMosi(avr_irq_t *, uint32_t value, void *param)
{
    static_cast<Hookup *>(param)->fMosi = value;
}

void OnCs(avr_irq_t *, uint32_t value, void *param)
{
    Hookup *hookup = static_cast<Hookup *>(param);
    hookup->wire->SetChipSelect(value, hookup->avr->cycle);
}

void OnReset(avr_irq_t *, uint32_t value, void *param)
{
    Hookup *hookup = static_cast<Hookup *>(param);
    hookup->controller->SetReset(value, hookup->avr->cycle);
}

void OnUart(avr_irq_t *, uint32_t value, void *)
{
    putchar(static_cast<int>(value & 0xFF));
}

// The byte has left: it reaches the panel, and SPIF rises.
avr_cycle_count_t OnSpiSent(avr_t *avr, avr_cycle_count_t, void *param)
{
    Hookup *hookup = static_cast<Hookup *>(param);
    hookup->fSending = false;
    hookup->wire->Byte(hookup->bSending, avr->cycle, hookup->spcrSending,
                       hookup->cycleBitSending * 1e9 / static_cast<double>(avr->frequency));
    avr_raise_interrupt(avr, &hookup->spi->spi);
    return 0;
}

// SPDR written: the SPI unit sends the byte at its own clock, 8 bits of
// 2 to 128 CPU cycles each, as the part does (simavr's own model takes a
// fixed 100 us a byte).
void OnSpdrWrite(avr_t *avr, avr_io_addr_t addr, uint8_t v, void *param)
{
    Hookup *hookup = static_cast<Hookup *>(param);
    if (hookup->fSending) {
        hookup->faults->Add(avr->cycle,
                            "SPDR written while the SPI unit was still sending (write collision)");
        avr->data[addrSpsr] |= maskWcol;
        return;
    }
    avr_clear_interrupt(avr, &hookup->spi->spi);
    avr->data[addrSpsr] &= static_cast<uint8_t>(~maskWcol);
    avr_core_watch_write(avr, addr, v);
    const uint8_t spcr = avr->data[addrSpcr];
    if (!(spcr & maskSpe) || !(spcr & maskMstr))
        return;
    static const int kCycleBit[4] = {4, 16, 64, 128};
    int cycleBit = kCycleBit[spcr & 3];
    if (avr->data[addrSpsr] & maskSpi2x)
        cycleBit /= 2;
    hookup->fSending = true;
    hookup->bSending = v;
    hookup->spcrSending = spcr;
    hookup->cycleBitSending = cycleBit;
    avr_cycle_timer_register(avr, static_cast<avr_cycle_count_t>(8 * cycleBit), OnSpiSent, hookup);
}

// simavr's own errors, on standard error; its notes (what it loaded) dropped,
// since standard output is the UART's.
void LogErrors(avr_t *, const int level, const char *format, va_list ap)
{
    if (level <= LOG_ERROR) {
        fputs("lcd-panel-sim: simavr: ", stderr);
        vfprintf(stderr, format, ap);
    }
}

void Connect(avr_t *avr, PIN pin, avr_irq_notify_t notify, Hookup *hookup)
{
    avr_irq_t *irq = avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ(pin.port), pin.bit);
    avr_irq_register_notify(irq, notify, hookup);
}

// Whether the file starts as a 32-bit little-endian ELF file for the AVR
// (machine 83) does: simavr's loader takes any ELF file, and crashes on some.
bool FAvrElf(const std::string &path)
{
    unsigned char header[20] = {};
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const size_t cb = fread(header, 1, sizeof header, file);
    fclose(file);
    return cb == sizeof header && header[0] == 0x7F && header[1] == 'E' && header[2] == 'L' &&
           header[3] == 'F' && header[4] == 1 && header[5] == 1 && header[18] == 83 && header[19] == 0;
}

// The simulated part and the firmware's image, for the whole run: simavr
// has no call that frees all it allocates (avr_terminate frees some and
// leaves the rest out of reach), so they stay, reachable, until the program
// ends, which a leak checker then does not count as a leak.
avr_t *volatile s_avr = nullptr;  // volatile: kept though never read
elf_firmware_t s_firmware;

}  // namespace

bool RunBoard(const BOARD &board, SerialWire *wire, Controller *controller, Faults *faults, std::string *note,
              std::string *error)
{
    note->clear();
    avr_global_logger_set(LogErrors);
    elf_firmware_t &firmware = s_firmware;
    if (!FAvrElf(board.elf) || elf_read_firmware(board.elf.c_str(), &firmware) != 0) {
        *error = "cannot read the firmware " + board.elf + " (a linked AVR ELF file)";
        return false;
    }
    avr_t *avr = s_avr = avr_make_mcu_by_name("atmega328p");
    if (!avr || avr_init(avr) != 0) {
        *error = "simavr has no ATmega328P";
        return false;
    }
    avr_load_firmware(avr, &firmware);
    avr->frequency = board.hz;

    Hookup hookup;
    hookup.avr = avr;
    hookup.wire = wire;
    hookup.controller = controller;
    hookup.faults = faults;
    Connect(avr, board.sck, OnSck, &hookup);
    Connect(avr, board.mosi, OnMosi, &hookup);
    Connect(avr, board.cs, OnCs, &hookup);
    Connect(avr, board.reset, OnReset, &hookup);
    wire->SetChipSelect(true, 0);  // a pin not yet driven: the panel's pull-up

    auto &io = avr->io[AVR_DATA_TO_IO(addrSpdr)];
    hookup.spi = static_cast<avr_spi_t *>(io.w.param);
    io.w.c = OnSpdrWrite;
    io.w.param = &hookup;

    uint32_t flags = 0;
    avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~AVR_UART_FLAG_STDIO;
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), OnUart, nullptr);

    const avr_cycle_count_t cycleMost = static_cast<avr_cycle_count_t>(board.secondsMost * board.hz);
    const avr_cycle_count_t cycleIdleMost =
        static_cast<avr_cycle_count_t>(board.msIdleMost * board.hz / 1000);
    for (;;) {
        const avr_flashaddr_t pc = avr->pc;
        const int state = avr_run(avr);
        // The firmware's end: it stopped, or sleeps (waiting for an interrupt,
        // its drawing done).
        if (state == cpu_Done || state == cpu_Crashed || state == cpu_Sleeping)
            break;
        // A jump to itself with interrupts off (what main's return ends in) never ends.
        if (avr->pc == pc && !avr->sreg[S_I] && state == cpu_Running)
            break;
        // Its drawing done: a sketch's loop() goes on for ever with nothing to send.
        if (cycleIdleMost && controller->FDisplayOn() && avr->cycle - wire->CycleLastBit() > cycleIdleMost)
            break;
        if (avr->cycle > cycleMost) {
            char sz[128];
            snprintf(sz, sizeof sz,
                     "at %.3f ms: the firmware was still running after %g s (simulated); stopped it there",
                     static_cast<double>(avr->cycle) * 1000.0 / board.hz, board.secondsMost);
            *note = sz;
            break;
        }
    }
    fflush(stdout);
    return true;
}
