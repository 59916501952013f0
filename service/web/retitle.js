document.title = "经代理";
