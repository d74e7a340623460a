#!/usr/bin/env bash
# The reverse-proxy configuration of packaging/ in front of a running newsproof-server: a throw-away
# certificate, nginx on a free loopback port, one health check and one oversized body through it.
#   nginx_test.sh SERVER_BINARY SETTINGS_JSON WORK_DIR
set -euo pipefail
server=$1 settings=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/logs"
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
"$server" --db "sqlite:$work/server.sqlite" --settings "$settings" --trust-proxy >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
nginx_pid_file=$work/nginx.pid
cleanup() {
  kill "$server_pid" 2>/dev/null || true
  [ -f "$nginx_pid_file" ] && kill "$(cat "$nginx_pid_file")" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do grep -q listening "$work/server.out" && break; sleep 0.05; done
backend=$(grep -o '127.0.0.1:[0-9]*' "$work/server.out")
front=$(free_port)

# The packaged site, with this run's certificate, ports and folders.
sed -e "s|server 127.0.0.1:8787;|server $backend;|" -e '/server 127.0.0.1:8788;/d' \
    -e "s|listen 443 ssl;|listen 127.0.0.1:$front ssl;|" \
    -e "s|/etc/newsproof-server/tls/|$work/|" -e "s|/var/log/nginx/|$work/logs/|" \
    "$here/../../packaging/nginx-newsproof-server.conf" >"$work/site.conf"
cat >"$work/nginx.conf" <<CONF
pid $nginx_pid_file;
error_log $work/logs/error.log;
events {}
http {
  client_body_temp_path $work/body; proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fcgi; uwsgi_temp_path $work/uwsgi; scgi_temp_path $work/scgi;
  include $work/site.conf;
}
CONF
nginx -t -q -c "$work/nginx.conf" -p "$work"
nginx -c "$work/nginx.conf" -p "$work"
for _ in $(seq 100); do [ -s "$nginx_pid_file" ] && break; sleep 0.05; done

health=$(curl -sk --max-time 5 "https://127.0.0.1:$front/v1/health")
echo "through nginx: $health"
[ "$health" = '{"status":"ok","storage":"sqlite"}' ] || { echo "FAIL: health through the proxy"; exit 1; }
big=$(head -c 20000 /dev/zero | tr '\0' a)
status=$(curl -sk --max-time 5 -o /dev/null -w '%{http_code}' -H 'Content-Type: application/json' \
  --data "$big" "https://127.0.0.1:$front/v1/sessions/device")
[ "$status" = 413 ] || { echo "FAIL: an oversized body through the proxy answered $status"; exit 1; }
if grep -q "Bearer\|deviceSecret" "$work/logs/"*.log "$work/server.err"; then echo "FAIL: a secret reached a log"; exit 1; fi
echo "1 passed, 0 failed"
