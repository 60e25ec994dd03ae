#!/bin/sh
# Works the key derivation of the pass-phrase service with the openssl command
# line, independently of our code, and prints the fixture values.
set -e
PASS='Sample pass phrase'
HASH='Sample hash'
K=$(printf '%s' "$HASH" | openssl dgst -sha1 -hmac "$PASS" | sed 's/.*= //')00000000
IV=$(head -c 16 /dev/zero | openssl enc -aes-192-ecb -K "$K" -nopad | xxd -p)
echo "pass=$PASS"
echo "hash=$HASH"
echo "key=$K"
echo "iv=$IV"
echo "bytes_abc=$(printf 'abc' | openssl enc -aes-192-cfb8 -K "$K" -iv "$IV" -nopad | base64)"
echo "text_abc=$(printf 'a\000b\000c\000' | openssl enc -aes-192-cfb8 -K "$K" -iv "$IV" -nopad | base64)"
echo "stream=$(printf 'The quick brown fox jumps over the lazy dog' | openssl enc -aes-192-ctr -K "$K" -iv "$IV" -nopad | xxd -p -c 100)"
