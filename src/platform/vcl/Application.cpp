#include "platform/vcl/Application.h"

TApplication& Application()
{
    static TApplication application;
    return application;
}
