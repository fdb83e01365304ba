/*
 * Creates the process-wide object on first use and hands message processing to the installed pump.
 */
#include "platform/vcl/Application.h"

#include "platform/vcl/MessagePump.h"

TApplication& Application()
{
    static TApplication application;
    return application;
}

void TApplication::ProcessMessages() { MessagePumpSlot().Required()->ProcessMessages(); }
