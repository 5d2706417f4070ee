// A USB library double that loads but lacks VxLX900_RecvComm: it must be refused whole.
#include "core/protocol/VxLX900Comm.h"

extern "C" {

int32_t VxLX900_GetConnectNum(uint8_t*, uint32_t, uint32_t, int32_t) {
    return 1;
}
int32_t VxLX900_GetSerial(uint32_t*, uint32_t, uint32_t, int32_t) {
    return 0;
}
int32_t VxLX900_OpenUSBComm(uint32_t) {
    return 0;
}
int32_t VxLX900_CloseComm(uint32_t) {
    return 0;
}
int32_t VxLX900_ClearCommBuf(uint32_t, int32_t) {
    return 0;
}
int32_t VxLX900_SendComm(uint32_t, const uint8_t*, uint32_t) {
    return 0;
}

}  // extern "C"
