#!/usr/bin/env python3
"""Writes the seeds of the transfer stream fuzzer into corpus/transfer_stream:
small client record streams of one and two sections in the stream's format."""
import os
import struct

def string(text):
    data = text.encode("utf-8")
    n, out = len(data), bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        out.append(b | (0x80 if n else 0))
        if not n:
            return bytes(out) + data

def field(name, code, value):
    out = string(name) + bytes([code])
    if value is None:
        return out + b"\x01"
    out += b"\x00"
    if code == 1:
        return out + string(value)
    if code == 2:
        return out + struct.pack("<h", value)
    if code == 3:
        return out + struct.pack("<i", value)
    if code in (6, 11):
        return out + struct.pack("<d", value)
    return out + struct.pack("<i", len(value)) + value

def row(guid, key, fields):
    out = (b"\x01" + string(guid)) if guid else b"\x00"
    return out + string(key) + struct.pack("<H", len(fields)) + b"".join(fields)

def stream(sections):
    data = bytearray(b"ZARQCLNT" + struct.pack("<Hi", 1, 0))
    offsets = []
    for name, rows in sections:
        offsets.append(len(data))
        data += string(name) + struct.pack("<H", len(rows)) + b"".join(rows)
    directory = len(data)
    data += struct.pack("<H", len(offsets)) + b"".join(struct.pack("<i", o) for o in offsets)
    data[10:14] = struct.pack("<i", directory)
    return bytes(data)

client = row("{6B1D0C52-0000-4000-8000-000000000001}", "Client_Id",
             [field("Client_Id", 3, 5), field("LastName", 1, "Smith"), field("Agent_Id", 3, 2),
              field("StatusType_Id", 3, None), field("DOB", 11, 21916.0)])
person = row("", "Person_Id",
             [field("Person_Id", 3, 9), field("Client_Id", 3, 5), field("Person_Type_Id", 2, 0),
              field("Income", 6, 2500.5), field("Photo", 12, b"\x89PNG")])
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "transfer_stream")
os.makedirs(here, exist_ok=True)
for name, sections in {"empty.bin": [], "client.bin": [("ClientInfo", [client])],
                       "client_person.bin": [("ClientInfo", [client]), ("PersonInfo", [person, person])]}.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(stream(sections))
