/* The USB communication library's C interface: seven functions that list the connected base
   units of a family, open a link to one by its serial number and move whole frames over it.
   The program loads the library at run time (LoadedCommLibrary); stand-ins implement it. */
#ifndef VONNET_VXLX900COMM_H
#define VONNET_VXLX900COMM_H

#include <stdint.h>

#if defined(VONNET_BUILDING_VXLX900COMM)
#define VXLX900COMM_API __attribute__((visibility("default")))
#else
#define VXLX900COMM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Every function returns a signed 32-bit result; negative results are failures. Those the
   user interface names: -20 LAN connection error, -22 USB open error, -24 busy, -25 send
   error, -26 received data invalid, -27 received data size invalid, -28 receive time-out. */

/* Number of connected units of the family chosen by selector and flag (0x500 with 0, or
   0xDC01 with 1); 0 means none. buffer holds size bytes (256) for the library's use; the
   caller does not read it. */
VXLX900COMM_API int32_t VxLX900_GetConnectNum(uint8_t* buffer, uint32_t size, uint32_t selector,
                                              int32_t flag);

/* Writes the serial numbers of the family's connected units into serials, which holds
   capacity entries (256), and returns how many were written; 0 or less: none. */
VXLX900COMM_API int32_t VxLX900_GetSerial(uint32_t* serials, uint32_t capacity, uint32_t selector,
                                          int32_t flag);

/* Opens the link to the unit with that serial number, which is the link's handle from then
   on; 0 when the link is open. */
VXLX900COMM_API int32_t VxLX900_OpenUSBComm(uint32_t serial);

/* Closes an open link. */
VXLX900COMM_API int32_t VxLX900_CloseComm(uint32_t serial);

/* Discards pending data: direction 1, then direction 0, clears both ways. */
VXLX900COMM_API int32_t VxLX900_ClearCommBuf(uint32_t serial, int32_t direction);

/* Sends one whole frame of length bytes; 0 when all of it was sent. */
VXLX900COMM_API int32_t VxLX900_SendComm(uint32_t serial, const uint8_t* frame, uint32_t length);

/* Waits up to timeout (seconds; 5, or 60 for the slow APN command) for one complete reply
   frame, places it in buffer (size bytes, 65536) and returns its length; negative on
   failure. */
VXLX900COMM_API int32_t VxLX900_RecvComm(uint32_t serial, uint8_t* buffer, uint32_t size,
                                         int32_t timeout);

typedef int32_t VxLX900GetConnectNumFunction(uint8_t* buffer, uint32_t size, uint32_t selector,
                                             int32_t flag);
typedef int32_t VxLX900GetSerialFunction(uint32_t* serials, uint32_t capacity, uint32_t selector,
                                         int32_t flag);
typedef int32_t VxLX900OpenUSBCommFunction(uint32_t serial);
typedef int32_t VxLX900CloseCommFunction(uint32_t serial);
typedef int32_t VxLX900ClearCommBufFunction(uint32_t serial, int32_t direction);
typedef int32_t VxLX900SendCommFunction(uint32_t serial, const uint8_t* frame, uint32_t length);
typedef int32_t VxLX900RecvCommFunction(uint32_t serial, uint8_t* buffer, uint32_t size,
                                        int32_t timeout);

#define kVxLX900GetConnectNumName "VxLX900_GetConnectNum"
#define kVxLX900GetSerialName "VxLX900_GetSerial"
#define kVxLX900OpenUSBCommName "VxLX900_OpenUSBComm"
#define kVxLX900CloseCommName "VxLX900_CloseComm"
#define kVxLX900ClearCommBufName "VxLX900_ClearCommBuf"
#define kVxLX900SendCommName "VxLX900_SendComm"
#define kVxLX900RecvCommName "VxLX900_RecvComm"

#ifdef __cplusplus
}
#endif

#endif /* VONNET_VXLX900COMM_H */
