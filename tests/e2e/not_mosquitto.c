/* A library named as libmosquitto that has none of its functions: what a board finds when the
   system's copy is broken or of another kind. */
int ledboard_not_mosquitto(void) { return 0; }
