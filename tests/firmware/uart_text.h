// The test and benchmark firmwares' text over the ATmega328P's UART at
// 115200 baud from 16 MHz, and the tests' end: what simavr shows them send,
// and where it stops.
#pragma once

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

// 115200 baud from 16 MHz, 8 data bits, no parity, one stop bit.
inline void StartUart()
{
    UCSR0A = _BV(U2X0);
    UBRR0 = 16;
    UCSR0B = _BV(TXEN0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
}

inline void SendByte(char ch)
{
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = static_cast<uint8_t>(ch);
}

inline void SendString(const char *sz)
{
    while (*sz)
        SendByte(*sz++);
}

inline void SendNumber(uint32_t n)
{
    char sz[11];
    char *pch = sz + sizeof sz;
    *--pch = '\0';
    do {
        *--pch = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    SendString(pch);
}

// Waits for the last byte to leave, then stops with interrupts off, which
// simavr takes as the end of the run.
inline void StopAfterSending()
{
    while (!(UCSR0A & _BV(TXC0))) {
    }
    cli();
    sleep_enable();
    sleep_cpu();
}
